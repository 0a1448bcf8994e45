// Two nodes on one game directory saving messages in the game's own format at the same
// moment: every message gets a number of its own and reads back whole.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "comms/message_base.h"
#include "pty_session.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kStep = 60s;
constexpr int kMessagesEach = 12;

void LogOn(e2e::PtySession& game, const std::string& first, const std::string& last) {
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(e2e::LogOnNewPlayer(game, first, last, kStep));
  game.Send("C\r");
  ASSERT_TRUE(game.WaitFor("Computer command (?=Help) ?", kStep)) << game.Text();
}

// Every key of `count` public messages, typed ahead in one go.
std::string Messages(const std::string& node, int count) {
  std::string keys;
  for (int i = 1; i <= count; ++i)
    keys += "E\rAll\r" + node + " " + std::to_string(i) + "\rN\rtext of " + node + " " +
            std::to_string(i) + "\r\rS\r";
  return keys;
}

TEST(Messages, TwoNodesSavingAtOnceLoseNone) {
  harness::TempGameDir dir;
  e2e::PtySession one(dir.path().string(), {"1", "/L"});
  LogOn(one, "alma", "one");
  e2e::PtySession two(dir.path().string(), {"2", "/L"});
  LogOn(two, "bert", "two");

  one.Send(Messages("One", kMessagesEach));
  two.Send(Messages("Two", kMessagesEach));
  // The console is drawn as changes only, so the saves are counted in the area itself.
  auto area = comms::OpenMessageBase(comms::MessageFormat::kOwn, dir.File("message"), 9);
  const auto deadline = std::chrono::steady_clock::now() + kStep;
  while (area->HighestMessage() < 2 * kMessagesEach && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(100ms);
  std::this_thread::sleep_for(500ms);  // a save that took a number already in use
  for (e2e::PtySession* node : {&one, &two}) {
    node->Send("Q\rQ\r");
    ASSERT_TRUE(node->WaitFor("are you sure (Y/N) ?", kStep)) << node->Text();
    node->Send("Y\r");
    EXPECT_EQ(0, node->Finish(kStep)) << node->Text();
  }

  ASSERT_EQ(2 * kMessagesEach, area->HighestMessage());
  std::set<std::string> texts;
  for (int n = 1; n <= area->HighestMessage(); ++n) {
    comms::MessageRecord m;
    area->ReadMessage(n, m);
    ASSERT_GT(m.lineCount, 0) << n;
    EXPECT_EQ(m.subject.substr(0, 3), m.from.substr(m.from.size() - 3)) << n;
    texts.insert(m.lines[0]);
  }
  EXPECT_EQ(std::size_t{2 * kMessagesEach}, texts.size());
}

}  // namespace
