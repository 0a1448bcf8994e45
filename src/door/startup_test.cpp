// The game's exit hook on the ways a visit ends.
#include "door/startup.h"

#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/test_node.h"
#include "testing/whole_visit.h"

namespace {

using harness::TestNode;

std::array<std::uint8_t, 80> NodeRecord(TestNode& node, int n) {
  std::array<std::uint8_t, 80> bytes{};
  node.store.ReadNodeBytes(n, bytes);
  return bytes;
}

TEST(GameExitHook, CarrierLostInTheMainLoopLeavesTheNodeFree) {
  harness::TempGameDir dir;
  TestNode node(dir);
  // A second node with its own store can still read node 1's record after node 1 has closed its
  // files.
  TestNode observer(dir, {.node = 2});
  std::string report;
  {
    door::GameExitHook hook(report);
    hook.Attach(&node.game);
    node.io.port.HangUpWhenDrained();
    node.Type("N\rY\rI\r");
    ASSERT_EQ(TestNode::End::kProgramEnd, harness::Visit(node));
    EXPECT_EQ(0, node.exitCode);
    // The lost carrier alone does not clear the record; that happens when the hook leaves this
    // scope.
    EXPECT_EQ(1, NodeRecord(observer, 1)[0]);
  }
  EXPECT_EQ("", report);
  EXPECT_FALSE(node.game.filesOpen);
  EXPECT_FALSE(node.store.IsOpen());
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), NodeRecord(observer, 1));
}

TEST(GameExitHook, TouchesNothingBeforeTheFilesAreOpen) {
  harness::TempGameDir dir;
  TestNode node(dir);
  harness::LogOn(node);
  // The store is really open here, so only the cleared flag can keep the hook from closing it.
  node.game.filesOpen = false;
  std::string report;
  {
    door::GameExitHook hook(report);
    hook.Attach(&node.game);
  }
  EXPECT_TRUE(node.store.IsOpen());
  EXPECT_EQ(1, NodeRecord(node, 1)[0]);
}

}  // namespace
