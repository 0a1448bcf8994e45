#pragma once
// What must hold in the game directory after the soak, checked from the files and from
// what the scripts counted.
#include <map>
#include <string>
#include <vector>

#include "soak_play.h"
#include "store/records.h"

namespace soak {

// The shared ports' records at one moment.
using Snapshot = std::map<int, store::ColonyRecord>;
Snapshot TakeSnapshot(const std::string& directory, const std::vector<int>& ports);

// Up to `count` trading ports reachable from sector 1, nearest first.
std::vector<int> ChoosePorts(const std::string& directory, int count);

// Every broken invariant, one line each. `snapshots` are taken before and after each
// phase: [start, before the daily run, after it, end].
std::vector<std::string> CheckAll(const std::string& directory, const std::vector<NodeResult>& nodes,
                                  const std::vector<int>& ports, const std::vector<Snapshot>& snapshots);

}  // namespace soak
