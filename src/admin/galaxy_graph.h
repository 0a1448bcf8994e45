#pragma once
// The galaxy as a Graphviz graph: sectors as nodes, warps as edges (a pair of warps
// both ways as one plain line, a one-way warp as an arrow), ports coloured by their
// owner's race, SOL and the home planets marked, players' planets drawn as boxes.
#include <string>

#include "admin/snapshot.h"
#include "store/sectors_seen.h"

namespace admin {

struct MapSelection {
  int around = 0;  // 0: the whole galaxy; else the sectors within `depth` jumps of it
  int depth = 2;
};

struct GalaxyGraph {
  std::string dot;  // the graph in the DOT language
  int nodes = 0;
  int edges = 0;
};

GalaxyGraph BuildGalaxyGraph(const Snapshot& s, const MapSelection& selection);

// What player n has seen and nothing more, as his web map shows it: the sectors he has
// been in, their warps (a warp to a sector he has not been in ends at a small grey
// number), ports with the goods they sold and bought at his last visit, his planets,
// where he is (red) and his plotted course (yellow).
GalaxyGraph BuildPlayerGraph(const Snapshot& s, int player, const store::SeenRecord& seen);

}  // namespace admin
