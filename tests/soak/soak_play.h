#pragma once
// The scripted random player of one node, and what it did, for the checks afterwards.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <latch>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace soak {

using Clock = std::chrono::steady_clock;

// What the players' deals at one port moved, as the deal lines said.
struct Tally {
  std::array<std::int64_t, 5> bought{};
  std::array<std::int64_t, 5> sold{};
  std::int64_t paidToPort = 0;
  std::int64_t paidByPort = 0;
};
using Tallies = std::map<int, Tally>;  // by port sector

// A deal whose door was killed while it was being made: its line never came, so only the
// port tells whether it happened (whole, or not at all).
struct KilledDeal {
  int port = 0;
  int commodity = 0;
  bool buy = false;
};

// Shared by all node scripts and the run's coordinator.
struct Run {
  std::string directory;
  std::uint64_t seed = 1;
  std::vector<int> ports;  // the few trading ports everybody flies to
  // Trades hold it shared; the coordinator takes it whole around the daily run, so the
  // port snapshots fall between trades.
  std::shared_mutex tradeGate;
  int phase = 0;  // read under tradeGate: 0 before the daily run, 1 after
  Clock::time_point playUntil;
  std::latch galaxyReady{1};
  std::latch portsChosen{1};
  std::latch doneActing;
  // Doors still to be killed in the middle of a deal, at most one per port and phase.
  int killsLeft = 0;
  std::mutex killGuard;
  std::set<std::pair<int, int>> killedAt;  // (phase, port)
  explicit Run(int nodes) : doneActing(nodes) {}
};

struct NodeResult {
  int node = 0;
  std::string name;  // as the game shows it
  bool loggedOn = false;
  bool survived = false;  // still playing at the end and quit normally
  std::string failure;
  Clock::time_point loggedOnAt;
  std::array<Tallies, 2> tallies;
  std::array<std::vector<KilledDeal>, 2> killedDeals;
  int restarts = 0;
  std::vector<std::string> says;
  std::vector<std::pair<Clock::time_point, std::string>> yells;
  std::vector<std::string> mails;  // subjects of the messages saved
  std::map<std::string, int> actions;
  std::string text;  // everything the caller received
};

// Plays node `result.node` until run.playUntil: logs on as a new player, plays, quits.
void PlayNode(Run& run, NodeResult& result);

}  // namespace soak
