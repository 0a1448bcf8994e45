/*
 * Judges a finished soak run by comparing the game's files with what each node's script recorded.
 * ChoosePorts picks the ports to trade at, TakeSnapshot keeps their records at set moments, and
 * CheckAll runs the checks at the end. Each check appends one line per problem to a shared list,
 * so one finding does not hide those of the next check, and an empty list means the run passed.
 * The conservation check needs four snapshots in order: the start and end of the phase before the
 * daily run, then of the phase after it.
 */
#include "soak_checks.h"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>
#include <span>

#include "comms/message_base.h"
#include "visit/ship_stats.h"
#include "store/game_config.h"
#include "testing/test_door.h"

namespace soak {
namespace {

// A file that cannot be opened gives an empty vector, which the callers of Decode then treat as
// too short.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Record n of a file of fixed records; false when the file is too short for it.
template <typename Record>
bool Decode(const std::vector<std::uint8_t>& bytes, int n, Record& rec) {
  // Record n starts n whole records into the file, so the loops that count from 1 pass over record
  // 0.
  const std::size_t at = std::size_t(n) * Record::kEncodedSize;
  if (bytes.size() < at + Record::kEncodedSize) return false;
  rec.Decode(std::span<const std::uint8_t, Record::kEncodedSize>(bytes.data() + at, Record::kEncodedSize));
  return true;
}

std::string Where(const char* file, int n) { return std::string(file) + " record " + std::to_string(n); }

void CheckPlayers(const std::string& dir, const std::vector<NodeResult>& nodes, std::vector<std::string>& out) {
  const std::vector<std::uint8_t> bytes = ReadFile(dir + "/USERS.VTL");
  std::map<std::string, int> names;
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    store::PlayerRecord rec;
    if (!Decode(bytes, n, rec)) {
      // Stops at the first short record, since every later one would be missing too.
      out.push_back("USERS.VTL is short at record " + std::to_string(n));
      return;
    }
    if (rec.inUse != 1) continue;
    if (rec.energy < 0 || rec.credits < 0 || rec.torpedoes < 0 || rec.probes < 0)
      out.push_back(Where("USERS.VTL", n) + ": negative energy, credits, torpedoes or probes (" +
                    std::to_string(rec.energy) + ", " + std::to_string(rec.credits) + ", " +
                    std::to_string(rec.torpedoes) + ", " + std::to_string(rec.probes) + ")");
    for (int r = 1; r <= 5; ++r)
      if (visit::CargoCarried(rec, r) < 0) out.push_back(Where("USERS.VTL", n) + ": negative cargo " + std::to_string(r));
    // Only human records are counted by name; the range checks above cover the others as well.
    if (n <= store::kHumanPlayerCount) ++names[rec.bbsName.str()];
  }
  for (const auto& [name, count] : names)
    if (count > 1) out.push_back("player " + name + " is on " + std::to_string(count) + " records");
  for (const NodeResult& node : nodes) {
    if (!node.loggedOn) continue;
    std::string upper = node.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The name is put in capitals to match the keys taken from the records. Indexing the map gives
    // 0 for a name that is absent, so a lost player and a doubled one both fail this test.
    if (names[upper] != 1) out.push_back("player " + upper + " has " + std::to_string(names[upper]) + " records");
  }
}

void CheckDronesAndSectors(const std::string& dir, std::vector<std::string>& out) {
  const std::vector<std::uint8_t> drones = ReadFile(dir + "/DRONE.VTL");
  const std::vector<std::uint8_t> sectors = ReadFile(dir + "/SECTORS.VTL");
  const std::vector<std::uint8_t> colonies = ReadFile(dir + "/COLONY.VTL");
  for (int n = 1; n <= store::kSectorCount; ++n) {
    store::DroneRecord drone;
    store::SectorRecord sector;
    store::ColonyRecord colony;
    if (!Decode(drones, n, drone) || !Decode(sectors, n, sector) || !Decode(colonies, n, colony)) {
      out.push_back("DRONE.VTL, SECTORS.VTL or COLONY.VTL is short at record " + std::to_string(n));
      return;
    }
    // Owner 0 is accepted here and for drones, as is warp 0 below; the upper limits are inclusive
    // because records are numbered from 1.
    if (colony.owner < 0 || colony.owner > store::kPlayerCount)
      out.push_back(Where("COLONY.VTL", n) + ": owner " + std::to_string(colony.owner));
    if (drone.owner < 0 || drone.owner > store::kPlayerCount || drone.energy < 0 || drone.torpedoes < 0)
      out.push_back(Where("DRONE.VTL", n) + ": owner " + std::to_string(drone.owner) + ", energy " +
                    std::to_string(drone.energy) + ", torpedoes " + std::to_string(drone.torpedoes));
    for (const std::int16_t warp : sector.warps)
      if (warp < 0 || warp > store::kSectorCount) out.push_back(Where("SECTORS.VTL", n) + ": warp " + std::to_string(warp));
  }
}

// What the port moved beyond the deals the callers saw (`stock`, `money`) is nothing, or
// one whole deal of the door killed at this port in this phase: q units of its commodity
// at the port's price, nothing else.
bool KilledDealExplains(const std::vector<NodeResult>& nodes, std::size_t phase, int port,
                        const store::ColonyRecord& before, const std::array<std::int64_t, 5>& stock,
                        std::int64_t money) {
  const bool none = money == 0 && std::all_of(stock.begin(), stock.end(), [](std::int64_t d) { return d == 0; });
  if (none) return true;
  for (const NodeResult& node : nodes)
    for (const KilledDeal& deal : node.killedDeals[phase]) {
      if (deal.port != port) continue;
      // Commodities are numbered from 1 in a deal and from 0 in the arrays, so commodity must be 1
      // to 5.
      const std::size_t r = std::size_t(deal.commodity - 1);
      bool others = true;
      for (std::size_t i = 0; i < 5; ++i) others = others && (i == r || stock[i] == 0);
      // A purchase lowers the port's stock and raises its money, a sale the reverse. With a killed
      // purchase, stock[r] of -10 gives q = 10; at a low price of 20 the money left over must be
      // +200. A q of zero or less means the goods moved the wrong way, and the deal explains
      // nothing.
      const std::int64_t q = deal.buy ? -stock[r] : stock[r];
      const long double price = deal.buy ? before.priceLow[r] : before.priceHigh[r];
      const std::int64_t total = store::RoundComp(price * static_cast<long double>(q));
      if (others && q > 0 && money == (deal.buy ? total : -total)) return true;
    }
  return false;
}

void CheckConservation(const std::vector<NodeResult>& nodes, const std::vector<int>& ports,
                       const std::vector<Snapshot>& snapshots, std::vector<std::string>& out) {
  for (std::size_t phase = 0; phase < 2; ++phase) {
    // Phase 0 uses snapshots 0 and 1, phase 1 uses 2 and 3. What changes between 1 and 2 is left
    // out, so the daily run's own changes to the ports are not taken for lost deals.
    const Snapshot& before = snapshots[2 * phase];
    const Snapshot& after = snapshots[2 * phase + 1];
    for (const int port : ports) {
      Tally sum;
      for (const NodeResult& node : nodes) {
        const auto it = node.tallies[phase].find(port);
        // A node that has no tally for this port in this phase adds nothing to the sum.
        if (it == node.tallies[phase].end()) continue;
        for (std::size_t r = 0; r < 5; ++r) {
          sum.bought[r] += it->second.bought[r];
          sum.sold[r] += it->second.sold[r];
        }
        sum.paidToPort += it->second.paidToPort;
        sum.paidByPort += it->second.paidByPort;
      }
      const store::ColonyRecord& a = before.at(port);
      const store::ColonyRecord& b = after.at(port);
      const std::string where = "port " + std::to_string(port) + (phase == 0 ? " before" : " after") + " the daily run: ";
      std::array<std::int64_t, 5> stock{};
      // What remains is the movement no caller saw. If stock goes from 100 to 70 while callers
      // bought 40 and sold 10, that is -30 - (10 - 40) = 0, and the port balances.
      for (std::size_t r = 0; r < 5; ++r) stock[r] = (b.stock[r] - a.stock[r]) - (sum.sold[r] - sum.bought[r]);
      const std::int64_t money = (b.money - a.money) - (sum.paidToPort - sum.paidByPort);
      if (KilledDealExplains(nodes, phase, port, a, stock, money)) continue;
      for (std::size_t r = 0; r < 5; ++r)
        if (stock[r] != 0)
          out.push_back(where + "commodity " + std::to_string(r + 1) + " stock moved by " +
                        std::to_string(b.stock[r] - a.stock[r]) + ", the deals by " +
                        std::to_string(sum.sold[r] - sum.bought[r]));
      if (money != 0)
        out.push_back(where + "money moved by " + std::to_string(b.money - a.money) + ", the deals by " +
                      std::to_string(sum.paidToPort - sum.paidByPort));
    }
  }
}

void CheckMessages(const std::string& dir, const std::vector<NodeResult>& nodes, std::vector<std::string>& out) {
  harness::TestDoor door;
  const store::GameConfig config = store::ReadGameConfig(door.door, dir + "/GAME.CTL", "GAME.CTL", dir);
  std::string messageDir = config.messageDir;
  // A relative or empty message directory is taken from the game directory, not from where the
  // test runs.
  if (messageDir.empty() || messageDir[0] != '/') messageDir = dir + "/" + messageDir;
  std::map<std::string, int> subjects;
  try {
    auto base = comms::OpenMessageBase(config.fidoFormat ? comms::MessageFormat::kFido : comms::MessageFormat::kOwn,
                                       messageDir, 9);
    for (int n = 1; n <= base->HighestMessage(); ++n) {
      comms::MessageRecord m;
      base->ReadMessage(n, m);
      if (m.IsDeleted()) continue;
      bool hasText = false;
      // Only messages with a line that begins with this text are counted, so other mail with the
      // same subject cannot stand in for a lost one.
      for (int i = 0; i < m.lineCount; ++i) hasText = hasText || m.lines[std::size_t(i)].find("soak mail from node") == 0;
      if (hasText) ++subjects[m.subject];
    }
  } catch (const std::exception& e) {
    out.push_back(std::string("the message base cannot be read: ") + e.what());
    return;
  }
  for (const NodeResult& node : nodes)
    for (const std::string& subject : node.mails)
      if (subjects[subject] != 1)
        out.push_back("message " + subject + " is there " + std::to_string(subjects[subject]) + " times");
}

bool Received(const NodeResult& node, const std::string& token) {
  // The match includes the game's "says:  " with its two spaces, so a token the terminal merely
  // echoed while it was typed does not count as received.
  return node.text.find("says:  " + token) != std::string::npos;
}

void CheckNodeMessages(const std::vector<NodeResult>& nodes, std::vector<std::string>& out) {
  for (const NodeResult& node : nodes) {
    // A node that did not survive may have missed messages for that reason alone, so nothing is
    // expected of it as a receiver; its yells are still expected at the others.
    if (!node.survived) continue;
    for (const std::string& say : node.says)
      if (!Received(node, say)) out.push_back("node " + std::to_string(node.node) + " never saw its own SAY " + say);
    for (const NodeResult& sender : nodes)
      for (const auto& [when, yell] : sender.yells)
        if (when > node.loggedOnAt && !Received(node, yell))
          out.push_back("node " + std::to_string(node.node) + " never got YELL " + yell);
  }
}

}  // namespace

Snapshot TakeSnapshot(const std::string& directory, const std::vector<int>& ports) {
  const std::vector<std::uint8_t> bytes = ReadFile(directory + "/COLONY.VTL");
  Snapshot snapshot;
  // The map entry is made before Decode runs, so a port beyond the end of the file still gets a
  // default record and the later at() finds it.
  for (const int port : ports) Decode(bytes, port, snapshot[port]);
  return snapshot;
}

// Searches breadth first along the warps from sector 1, so the ports come out in order of fewest
// jumps. It may return fewer than count when the reachable sectors run out or a file is short.
std::vector<int> ChoosePorts(const std::string& directory, int count) {
  const std::vector<std::uint8_t> sectors = ReadFile(directory + "/SECTORS.VTL");
  const std::vector<std::uint8_t> colonies = ReadFile(directory + "/COLONY.VTL");
  std::vector<int> ports;
  std::vector<bool> seen(store::kSectorCount + 1, false);
  std::deque<int> queue{1};
  seen[1] = true;
  while (!queue.empty() && int(ports.size()) < count) {
    const int n = queue.front();
    queue.pop_front();
    store::SectorRecord sector;
    store::ColonyRecord colony;
    if (!Decode(sectors, n, sector) || !Decode(colonies, n, colony)) break;
    // Flags are numbered from 1, hence the shift by one less. Sector 1 is searched from but never
    // chosen, and a port must also be marked as trading.
    if (n != 1 && (sector.contents & (1 << (store::kFlagPort - 1))) != 0 && (colony.flags & store::kColonyTrading) != 0)
      ports.push_back(n);
    for (const std::int16_t warp : sector.warps)
      if (warp >= 1 && warp <= store::kSectorCount && !seen[std::size_t(warp)]) {
        // Marked when queued, not when visited, so a sector reached by several warps enters the
        // queue once.
        seen[std::size_t(warp)] = true;
        queue.push_back(warp);
      }
  }
  return ports;
}

std::vector<std::string> CheckAll(const std::string& directory, const std::vector<NodeResult>& nodes,
                                  const std::vector<int>& ports, const std::vector<Snapshot>& snapshots) {
  std::vector<std::string> out;
  for (const NodeResult& node : nodes)
    if (!node.failure.empty()) out.push_back("node " + std::to_string(node.node) + ": " + node.failure);
  CheckPlayers(directory, nodes, out);
  CheckDronesAndSectors(directory, out);
  CheckConservation(nodes, ports, snapshots, out);
  CheckMessages(directory, nodes, out);
  CheckNodeMessages(nodes, out);
  // A node whose script failed was killed; its record is stale, which the node's lock
  // tells the others, and is not counted here.
  std::set<std::size_t> killed;
  for (const NodeResult& node : nodes)
    if (!node.failure.empty()) killed.insert(std::size_t(node.node));
  const std::vector<std::uint8_t> presence = ReadFile(directory + "/NODES.VTL");
  for (std::size_t i = 0; i < presence.size(); ++i)
    if (presence[i] != 0 && killed.count(i / 80) == 0) {
      out.push_back("NODES.VTL still holds node " + std::to_string(i / 80) + " after everybody quit");
      // Each node has 80 bytes, and one line per node is enough. A nonzero byte at 165 belongs to
      // node 2; i becomes 239 and the loop's step moves it to 240, the start of node 3.
      i = (i / 80 + 1) * 80 - 1;
    }
  return out;
}

}  // namespace soak
