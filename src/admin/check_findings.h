#pragma once
// What `check` finds in a game directory's records, each with its mend where there is a
// safe one. Finding is read-only; mending goes through the editor's transactions, which
// look at the fresh record again and leave it alone when a node has put it right.
#include <functional>
#include <string>
#include <vector>

#include "admin/snapshot.h"

namespace admin {

class Editor;

struct Finding {
  std::string where;    // "sector 12", "player 3", "node 2", "USERS.VTL"
  std::string problem;  // what is wrong
  std::string mend;     // what --repair does; empty when it cannot mend it
  // Applies the mend; false when the record no longer needed it.
  std::function<bool(Editor&)> apply;
  // For a finding the tool cannot mend: how the sysop can.
  std::string hint = {};
  // A state the game itself leaves and the next daily run puts right (a stock that
  // emigrants left below 0): listed, mendable, but no fault that is left.
  bool settles = false;
};

// The record checks on whole files (sizes are checked before, by InspectDataFiles).
// Every finding, cross references first, then the ranges of FindRangeFaults.
std::vector<Finding> FindRecordFaults(const Snapshot& s);
// Fields outside their ranges, over-long name length bytes, two players with one alias.
void FindRangeFaults(const Snapshot& s, std::vector<Finding>& found);

}  // namespace admin
