#pragma once
// Test-only: a logged-on player on node 1 and the game's message area under it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "comms/mail.h"
#include "comms/message_base.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace comms::testing {

class MailTest : public ::testing::Test {
 protected:
  MailTest() {
    node.CreatePlayer();
    node.ClearReceived();
  }

  std::unique_ptr<MessageBase> Area() { return OpenGameArea(node.game); }

  // Stores the next message straight into the area; returns its number.
  int Post(const std::string& from, const std::string& to, bool isPrivate,
           std::initializer_list<std::string> lines = {"text\r"},
           const std::string& subject = "Subject") {
    MessageRecord m;
    m.from = from;
    m.to = to;
    m.subject = subject;
    m.attributes = isPrivate ? kPrivateMessage : 0;
    for (const std::string& line : lines) m.lines[static_cast<std::size_t>(m.lineCount++)] = line;
    auto base = Area();
    return base->WriteMessage(base->HighestMessage() + 1, m);
  }

  MessageRecord Read(int n) {
    MessageRecord m;
    Area()->ReadMessage(n, m);
    return m;
  }

  // The player's mark, as stored.
  int Mark() {
    node.store.LoadCurrentPlayer();
    return static_cast<std::uint16_t>(node.store.player.lastMailRead);
  }
  void SetMark(int n) {
    harness::ChangePlayer(node.store, [&](store::PlayerRecord& p) {
      p.lastMailRead = static_cast<std::int16_t>(n);
    });
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

}  // namespace comms::testing
