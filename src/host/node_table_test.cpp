#include "host/node_table.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "testing/temp_game_dir.h"

namespace host {
namespace {

// Two hosts on one directory (two tables: their locks exclude each other as two
// processes' do) claim at the same moment: every node goes to one caller, none to two,
// and nobody is turned away while a node is free.
TEST(NodeTable, TwoHostsRacingForNodesNeverShareOneAndLeaveNoneIdle) {
  harness::TempGameDir dir;
  NodeTable first(dir.path().string());
  NodeTable second(dir.path().string());
  std::mutex mutex;
  std::vector<ClaimedNode> claimed;
  std::vector<std::thread> callers;
  for (int i = 0; i < 8; ++i) {
    callers.emplace_back([&, i] {
      std::optional<ClaimedNode> node = (i % 2 == 0 ? first : second).Claim(8);
      const std::lock_guard<std::mutex> guard(mutex);
      if (node) claimed.push_back(std::move(*node));
    });
  }
  for (std::thread& t : callers) t.join();
  ASSERT_EQ(8u, claimed.size()) << "a caller was turned away while a node was free";
  std::vector<bool> seen(9, false);
  for (const ClaimedNode& node : claimed) {
    EXPECT_FALSE(seen[node.node()]) << "node " << node.node() << " twice";
    seen[node.node()] = true;
    EXPECT_TRUE(store::NodeIsRunning(dir.path().string(), node.node())) << "held by its lock";
  }
  EXPECT_FALSE(first.Claim(8));
  claimed.clear();
  EXPECT_TRUE(second.Claim(8)) << "released with their callers";
}

}  // namespace
}  // namespace host
