// Several copies of the real program on one game directory, each local on its own
// pseudo-terminal: what one node does must never be lost or hidden from another.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"
#include "store/records.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;
using e2e::PtySession;

// Deadlines, not expected times: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;
constexpr auto kDelivery = 15s;
constexpr const char* kMainPrompt = "Main command (?=Help) ?";

std::unique_ptr<PtySession> StartNode(const harness::TempGameDir& dir, int node) {
  auto game = std::make_unique<PtySession>(dir.path().string(),
                                           std::vector<std::string>{std::to_string(node), "/L"});
  EXPECT_TRUE(game->started());
  return game;
}

// A new caller under his BBS name, up to the question that confirms it.
void UpToConfirmation(PtySession& game, const std::string& first, const std::string& last) {
  ASSERT_TRUE(e2e::AnswerNewPlayer(game, first, last, kStep));
}

void LogOn(PtySession& game, const std::string& first, const std::string& last) {
  UpToConfirmation(game, first, last);
  game.Send("Y\r");
  ASSERT_TRUE(game.WaitFor(kMainPrompt, kStep)) << game.Text();
}

void Quit(PtySession& game) {
  game.Send("Q\r");
  ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();
}

std::vector<store::PlayerRecord> Players(const harness::TempGameDir& dir) {
  const std::string bytes = dir.Read("USERS.VTL");
  std::vector<store::PlayerRecord> players;
  constexpr std::size_t kSize = store::PlayerRecord::kEncodedSize;
  for (int n = 1; n <= store::kHumanPlayerCount && (n + 1) * kSize <= bytes.size(); ++n) {
    std::array<std::uint8_t, kSize> raw;
    for (std::size_t i = 0; i < kSize; ++i) raw[i] = static_cast<std::uint8_t>(bytes[n * kSize + i]);
    store::PlayerRecord rec;
    rec.Decode(raw);
    if (rec.inUse == 1) players.push_back(rec);
  }
  return players;
}

int FirstWarpOfSectorOne(const harness::TempGameDir& dir) {
  const std::string sectors = dir.Read("SECTORS.VTL");
  constexpr std::size_t kRecord = store::SectorRecord::kEncodedSize;
  if (sectors.size() < 2 * kRecord) return 0;
  return static_cast<unsigned char>(sectors[kRecord]) |
         static_cast<unsigned char>(sectors[kRecord + 1]) << 8;
}

// Three new callers confirm their names at the same moment, round after round: each
// gets a record of his own. Without a lock on the numbering, two of them took one
// number in about one round of three.
TEST(Nodes, NewPlayersConfirmingTogetherGetNumbersOfTheirOwn) {
  harness::TempGameDir dir;
  constexpr int kRounds = 5;
  constexpr int kNodes = 3;
  std::set<std::string> expected;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<PtySession>> nodes;
    for (int node = 1; node <= kNodes; ++node) {
      nodes.push_back(StartNode(dir, node));
      const std::string last = "R" + std::to_string(round) + "N" + std::to_string(node);
      UpToConfirmation(*nodes.back(), "caller", last);
      expected.insert("CALLER " + last);
    }
    for (auto& node : nodes) node->Send("Y\r");
    for (auto& node : nodes) ASSERT_TRUE(node->WaitFor(kMainPrompt, kStep)) << node->Text();
    std::set<std::string> names;
    for (const store::PlayerRecord& rec : Players(dir)) names.insert(rec.bbsName.str());
    ASSERT_EQ(expected, names) << "after round " << round;
    for (auto& node : nodes) Quit(*node);
  }
}

// A move in the same clock second as another node's logon: the mover's table must
// already show the new player, or he never hears that the mover left.
TEST(Nodes, MoveRightAfterAnotherNodesLogonSendsItTheNotice) {
  harness::TempGameDir dir;
  auto one = StartNode(dir, 1);
  LogOn(*one, "alma", "one");
  auto two = StartNode(dir, 2);
  UpToConfirmation(*two, "bert", "two");
  const int neighbour = FirstWarpOfSectorOne(dir);
  ASSERT_GT(neighbour, 0);

  // Start just after a second begins, so node 1's look at the positions (the sector
  // view an empty line redraws), node 2's logon and node 1's move share that second.
  const auto now = std::chrono::system_clock::now();
  std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(now) + 20ms);
  one->Send("\r");
  ASSERT_TRUE(one->WaitFor(kMainPrompt, kStep)) << one->Text();
  two->Send("Y\r");
  ASSERT_TRUE(two->WaitFor(kMainPrompt, kStep)) << two->Text();
  one->Send("M\r" + std::to_string(neighbour) + "\r");
  ASSERT_TRUE(one->WaitFor("Move to what sector ? ", kStep)) << one->Text();
  ASSERT_TRUE(one->WaitFor(kMainPrompt, kStep)) << one->Text();

  EXPECT_TRUE(two->WaitFor("Alma One has just left the sector.", kDelivery)) << two->Text();
  Quit(*two);
  Quit(*one);
}

// A node killed outright leaves its presence record behind; since no process holds
// that node's lock any more, LIST and YELL treat it as free and clear it. A second copy
// started on a node that is running is turned away.
TEST(Nodes, KilledNodeIsFreeAndARunningNodeCannotBeStartedTwice) {
  harness::TempGameDir dir;
  auto one = StartNode(dir, 1);
  LogOn(*one, "alma", "one");
  auto two = StartNode(dir, 2);
  LogOn(*two, "bert", "two");

  auto again = StartNode(dir, 2);
  ASSERT_TRUE(again->WaitFor("first name", kStep)) << again->Text();
  again->Send("dora\r");
  ASSERT_TRUE(again->WaitFor("last name", kStep)) << again->Text();
  again->Send("four\r");
  EXPECT_TRUE(again->WaitFor("Node 2 is already running the game", kStep)) << again->Text();
  EXPECT_NE(0, again->Finish(kStep));
  two->Send("LIST\r");
  EXPECT_TRUE(two->WaitFor("   2  Bert Two", kStep)) << two->Text();

  EXPECT_EQ(-1, two->Finish(0ms)) << "killed with SIGKILL";
  one->Send("LIST\r");
  ASSERT_TRUE(one->WaitFor("<Node Report>", kStep)) << one->Text();
  ASSERT_TRUE(one->WaitFor("   1  Alma One", kStep)) << one->Text();
  ASSERT_TRUE(one->WaitFor(kMainPrompt, kStep)) << one->Text();
  EXPECT_EQ(std::string::npos, one->Text().find("Bert Two  ")) << one->Text();
  EXPECT_EQ(std::string(80, '\0'), dir.Read("NODES.VTL").substr(2 * 80, 80));

  one->Send("YELL anyone\r");
  EXPECT_TRUE(one->WaitFor("Alma One says:  anyone", kDelivery)) << one->Text();
  EXPECT_FALSE(dir.Exists("NODEMSG2.VTL"));

  // The node is free for the next caller.
  auto next = StartNode(dir, 2);
  LogOn(*next, "cora", "three");
  Quit(*next);
  Quit(*one);
}

}  // namespace
