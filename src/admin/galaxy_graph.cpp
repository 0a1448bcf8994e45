/*
 * Turns a snapshot of the galaxy into Graphviz DOT text and counts the nodes and edges it draws.
 * Both builders write the header, then the sectors, then the warps, and keep a set of drawn pairs
 * so that a link stored in both sectors, or twice in one, appears once. The galaxy graph limits
 * itself to sectors picked by a search outward from a centre; the player graph takes its sectors
 * from the seen record and adds small stubs where a warp leaves them.
 */
#include "admin/galaxy_graph.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <sstream>
#include <vector>

#include "admin/display_text.h"
#include "admin/game_names.h"
#include "store/commodities.h"
#include "store/galaxy.h"

namespace admin {
namespace {

// Indexed by owner minus kFirstRace. The legend in BuildGalaxyGraph names these colours in the
// same order, so change both together.
constexpr std::array<const char*, store::kRaceCount> kRaceColours = {
    "#6fa8dc", "#e06666", "#93c47d", "#f6b26b", "#b4a7d6", "#ffd966"};
constexpr const char* kPlayerPortColour = "#bbbbbb";
constexpr const char* kPlanetColour = "#a2e8e8";

// Guards the tables indexed by sector number: a warp entry of 0 or beyond kSectorCount is no link
// and must not be used as an index.
bool ValidWarp(int warp) { return warp >= 1 && warp <= store::kSectorCount; }

// Breadth-first search along outgoing warps. With around 5 and depth 2, it picks sector 5, the
// sectors one jump away and those two jumps away. A sector whose one-way warp leads to the centre
// is not reached by that warp. The vectors have one slot more than there are sectors, so a
// sector's number is its index and slot 0 stays false. A centre other than 0 must be a valid
// sector number.
std::vector<bool> Selected(const Snapshot& s, const MapSelection& selection) {
  std::vector<bool> chosen(store::kSectorCount + 1, selection.around == 0);
  chosen[0] = false;
  if (selection.around == 0) return chosen;
  std::vector<int> distance(store::kSectorCount + 1, -1);
  std::deque<int> queue{selection.around};
  distance[std::size_t(selection.around)] = 0;
  while (!queue.empty()) {
    const int n = queue.front();
    queue.pop_front();
    chosen[std::size_t(n)] = true;
    // A sector at the full depth is chosen but not expanded; depth 0 leaves just the centre.
    if (distance[std::size_t(n)] == selection.depth) continue;
    for (int warp : s.sectors[std::size_t(n)].warps)
      if (ValidWarp(warp) && distance[std::size_t(warp)] < 0) {
        // Set when the sector is queued, not when it is taken out, so no sector is queued twice
        // and loops of warps come to an end.
        distance[std::size_t(warp)] = distance[std::size_t(n)] + 1;
        queue.push_back(warp);
      }
  }
  return chosen;
}

// Offset 0 is left out here; SOL is recognised by its flag in WriteNode.
bool IsHomePlanet(const store::ColonyRecord& rec) {
  const int race = rec.owner - store::kFirstRace;
  return race >= 1 && race < store::kRaceCount &&
         rec.name.str() == store::kSpecialPortNames[std::size_t(race)];
}

// Names are free text: an unescaped quote would end the DOT string early. The name A"B is written
// as "A\"B".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

void WriteNode(std::ostream& dot, const Snapshot& s, int n) {
  dot << "  s" << n << " [";
  const store::ColonyRecord& rec = s.colonies[std::size_t(n)];
  const std::string name = Utf8FromCp437(rec.name.str());
  std::string label = std::to_string(n);
  // Ports and planets share the colony record, and the sector's flags tell which it is. The port
  // is tested first, so a sector with both flags is drawn as a port.
  if (s.HasFlag(n, store::kFlagPort)) {
    const int race = rec.owner - store::kFirstRace;
    // An owner of kFirstRace + 1 gives 1 and so the red; a number outside the races, such as a
    // player's, gets the grey.
    const char* colour = race >= 0 && race < store::kRaceCount ? kRaceColours[std::size_t(race)]
                                                               : kPlayerPortColour;
    dot << "style=filled, fillcolor=\"" << colour << "\", ";
    if (rec.flags & store::kColonySol) {
      label += "\\nSOL";
      dot << "shape=doublecircle, penwidth=2, fixedsize=false, ";
    } else if (IsHomePlanet(rec)) {
      label += "\\nhome";
      dot << "shape=doubleoctagon, penwidth=2, fixedsize=false, ";
    }
    dot << "tooltip=" << Quoted("Port " + name + ", " + OwnerName(s, rec.owner)) << ", ";
  } else if (s.HasFlag(n, store::kFlagColony)) {
    dot << "shape=box, style=filled, fillcolor=\"" << kPlanetColour << "\", tooltip="
        << Quoted("Planet " + name + ", " + OwnerName(s, rec.owner)) << ", ";
  }
  dot << "label=\"" << label << "\"];\n";
}

// Bit r - 1 stands for commodity r: a mask of 3 gives the codes of commodities 1 and 2 joined by a
// slash, and 0 gives "-".
std::string Codes(std::uint8_t mask) {
  std::string codes;
  for (int r = 1; r <= store::kCommodityCount; ++r)
    if (mask & (1 << (r - 1))) codes += (codes.empty() ? "" : "/") + std::string(store::CommodityOf(r).code);
  return codes.empty() ? "-" : codes;
}

}  // namespace

GalaxyGraph BuildPlayerGraph(const Snapshot& s, int player, const store::SeenRecord& seen) {
  GalaxyGraph graph;
  std::ostringstream dot;
  // playerSectors starts with player 1 at index 0, while players is indexed by the player's number
  // itself.
  const int here = s.playerSectors[std::size_t(player - 1)];
  const std::set<int> course(seen.course.begin(), seen.course.end());
  const auto visited = [&](int n) { return ValidWarp(n) && seen.sectors[std::size_t(n)].visited; };
  dot << "digraph seen {\n"
         "  graph [overlap=false, outputorder=edgesfirst, fontsize=10, label="
      << Quoted("What " + Utf8FromCp437(s.players[std::size_t(player)].alias.str()) +
                " has seen. Red: where he is. Yellow: his course. Green: ports (S: sold, B: bought, at his "
                "last visit). Boxes: his planets. Grey numbers: sectors he has not been in.")
      << "];\n"
         "  node [shape=circle, fontsize=8, width=0.35, fixedsize=true, margin=0];\n"
         "  edge [arrowsize=0.5, color=\"#777777\"];\n";
  // Unvisited sectors already declared, so that one reached by several warps gets a single stub.
  // Stubs are not counted in graph.nodes.
  std::set<int> stubs;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    if (!visited(n)) continue;
    const store::SeenSector& at = seen.sectors[std::size_t(n)];
    const store::ColonyRecord& rec = s.colonies[std::size_t(n)];
    std::string label = std::to_string(n);
    dot << "  s" << n << " [";
    // The goods come from the seen record, as they were at the last visit; the name comes from the
    // snapshot.
    if (at.port) {
      label += "\\n" + Utf8FromCp437(rec.name.str()) + "\\nS:" + Codes(at.sells) + " B:" + Codes(at.buys);
      dot << "shape=box, fixedsize=false, style=filled, fillcolor=\"#93c47d\", ";
    } else if (s.HasFlag(n, store::kFlagColony) && rec.owner == player) {
      label += "\\n" + Utf8FromCp437(rec.name.str());
      dot << "shape=box, fixedsize=false, style=filled, fillcolor=\"" << kPlanetColour << "\", ";
    }
    // The player's own sector is tested first, so it stays red when it also lies on his course.
    if (n == here) dot << "color=\"#cc0000\", penwidth=3, ";
    else if (course.count(n)) dot << "color=\"#d4a000\", penwidth=2, ";
    dot << "label=" << Quoted(label) << "];\n";
    ++graph.nodes;
  }
  std::set<std::pair<int, int>> drawn;
  for (int a = 1; a <= store::kSectorCount; ++a) {
    if (!visited(a)) continue;
    for (int b : s.sectors[std::size_t(a)].warps) {
      if (!ValidWarp(b) || b == a) continue;
      const auto& back = s.sectors[std::size_t(b)].warps;
      // A warp back from an unvisited sector is not revealed: if 7 and 9 link both ways but he has
      // only been in 7, the edge is an arrow from 7 to 9.
      const bool bothWays = visited(b) && std::find(back.begin(), back.end(), a) != back.end();
      // A two-way link is keyed with the smaller number first, so 9 to 7 finds the entry made by 7
      // to 9. Other edges keep their direction in the key.
      if (!drawn.insert(bothWays ? std::pair{std::min(a, b), std::max(a, b)} : std::pair{a, b}).second) continue;
      if (!visited(b) && stubs.insert(b).second)
        dot << "  s" << b << " [shape=plaintext, fontcolor=\"#999999\", label=\"" << b << "\"];\n";
      dot << "  s" << a << " -> s" << b << " [";
      if (bothWays) dot << "dir=none, ";
      if (course.count(a) && course.count(b)) dot << "color=\"#d4a000\", penwidth=2, ";
      dot << "];\n";
      ++graph.edges;
    }
  }
  dot << "}\n";
  graph.dot = dot.str();
  return graph;
}

GalaxyGraph BuildGalaxyGraph(const Snapshot& s, const MapSelection& selection) {
  const std::vector<bool> chosen = Selected(s, selection);
  GalaxyGraph graph;
  std::ostringstream dot;
  dot << "digraph galaxy {\n"
         "  graph [overlap=false, outputorder=edgesfirst, fontsize=10, label=\"Ports by owner: "
         "blue Federation, red Cabal, green Metrons, orange Tholians, violet Gorn, yellow "
         "Malcotians, grey players. Boxes: planets. Lines: warps both ways; arrows: one-way "
         "warps.\"];\n"
         "  node [shape=circle, fontsize=8, width=0.35, fixedsize=true, margin=0];\n"
         "  edge [arrowsize=0.5, color=\"#777777\"];\n";
  for (int n = 1; n <= store::kSectorCount; ++n) {
    if (!chosen[std::size_t(n)]) continue;
    WriteNode(dot, s, n);
    ++graph.nodes;
  }
  // One edge per linked pair; a repeated warp or a warp into its own sector adds none.
  std::set<std::pair<int, int>> drawn;
  for (int a = 1; a <= store::kSectorCount; ++a) {
    if (!chosen[std::size_t(a)]) continue;
    for (int b : s.sectors[std::size_t(a)].warps) {
      // Both ends must be chosen, because Graphviz creates a node for any name an edge mentions
      // and would draw sectors outside the selection.
      if (!ValidWarp(b) || b == a || !chosen[std::size_t(b)]) continue;
      // One key serves both directions. A one-way warp from 9 to 7 is met only at 9, so it still
      // gets its arrow the right way round.
      const std::pair<int, int> pair{std::min(a, b), std::max(a, b)};
      if (!drawn.insert(pair).second) continue;
      const auto& back = s.sectors[std::size_t(b)].warps;
      const bool bothWays = std::find(back.begin(), back.end(), a) != back.end();
      dot << "  s" << a << " -> s" << b << (bothWays ? " [dir=none];\n" : ";\n");
      ++graph.edges;
    }
  }
  dot << "}\n";
  graph.dot = dot.str();
  return graph;
}

}  // namespace admin
