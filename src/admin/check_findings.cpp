/*
 * Searches a loaded snapshot for records that contradict each other and describes each
 * contradiction as a Finding, with a mend where the right answer is clear. FindRecordFaults runs
 * the sector, player and node checks and then the range checks, all adding to one list. Nothing is
 * written during the search: a mend is a function kept in the finding and run later with an
 * Editor. As nodes may play in between, the mends that clear or empty something first test the
 * live record again, and they capture numbers and strings by value because the snapshot may be
 * gone by then.
 */
#include "admin/check_findings.h"

#include <algorithm>
#include <map>

#include "admin/display_text.h"
#include "admin/editor.h"
#include "store/node_lock.h"

namespace admin {
namespace {

using store::kFlagColony;
using store::kFlagDrone;
using store::kFlagPort;

// The low three bits. Contents of 9 (binary 1001) has bit 8 beyond them, and the mend leaves 9 & 7
// = 1.
constexpr int kKnownContents = 7;


std::string Sector(int n) { return "sector " + std::to_string(n); }

// What the store reads an owner field as: outside the player numbers, nobody.
int OwnerAsRead(int owner) { return owner >= 0 && owner <= store::kPlayerCount ? owner : 0; }
std::string Player(int n) { return "player " + std::to_string(n); }

// Clears `bits` of sector n's contents, if `still` says the fault is still there.
std::function<bool(Editor&)> ClearContents(int n, std::int16_t bits,
                                           std::function<bool(Editor&)> still = nullptr) {
  // Both tests run inside the sector's update, on the record as it is now. Returning false says
  // there was nothing to change, which `check` can report as already in order.
  return [n, bits, still](Editor& editor) {
    return editor.store().UpdateSector(n, [&](store::SectorRecord& rec) {
      if ((rec.contents & bits) == 0) return false;
      if (still && !still(editor)) return false;
      // The operands are widened to int, hence the cast back to the record's 16 bits.
      rec.contents = static_cast<std::int16_t>(rec.contents & ~bits);
      return true;
    });
  };
}

// Sectors, colonies, drones and colony values all use the sector number itself as index, so entry
// 0 of each is passed over.
void CheckSectors(const Snapshot& s, std::vector<Finding>& found) {
  for (int n = 1; n <= store::kSectorCount; ++n) {
    const store::SectorRecord& sector = s.sectors[std::size_t(n)];
    for (std::size_t k = 0; k < sector.warps.size(); ++k) {
      const int warp = sector.warps[k];
      // 0 is an empty slot and no fault.
      if (warp >= 0 && warp <= store::kSectorCount) continue;
      found.push_back({Sector(n),
                       "warp slot " + std::to_string(k + 1) + " leads to " +
                           std::to_string(warp) + ", outside the map",
                       "empty that warp slot",
                       [n](Editor& editor) {
                         // The store reads bad warps as empty; writing the record back
                         // stores them so.
                         return editor.store().UpdateSector(n, [](store::SectorRecord&) {});
                       }});
    }
    if (sector.contents & ~kKnownContents)
      found.push_back({Sector(n),
                       "contents " + std::to_string(sector.contents) + " has unknown bits",
                       "clear the unknown bits",
                       ClearContents(n, static_cast<std::int16_t>(~kKnownContents))});
    const store::ColonyRecord& colony = s.colonies[std::size_t(n)];
    const bool port = s.HasFlag(n, kFlagPort);
    const bool planet = s.HasFlag(n, kFlagColony);
    if (port && planet) {
      // A port and a planet share the sector's one colony record, and the flags alone do not tell
      // which of them is wrong, so there is no mend.
      found.push_back({Sector(n), "flagged as both a port and a planet", "", nullptr});
    } else if (port || planet) {
      const int flag = port ? kFlagPort : kFlagColony;
      const char* kind = port ? "port" : "planet";
      // An empty name is what marks a colony record as unused.
      if (colony.name.str().empty()) {
        found.push_back({Sector(n),
                         std::string(kind) + " flag, but the colony record holds no " + kind,
                         std::string("clear the ") + kind + " flag",
                         ClearContents(n, store::FlagBit(flag), [n](Editor& editor) {
                           store::ColonyRecord rec;
                           editor.store().ReadColony(n, rec);
                           return rec.name.str().empty();
                         })});
      } else {
        const int owner = colony.owner;
        // 0 means nobody and is in order. The range test comes before PlayerExists, so that is not
        // asked about a number outside the table.
        if (owner < 0 || owner > store::kPlayerCount || (owner != 0 && !s.PlayerExists(owner)))
          found.push_back({Sector(n),
                           std::string(kind) + " owned by " + Player(owner) +
                               ", who is not in the game",
                           "leave it without owner", [n, owner](Editor& editor) {
                             // The live record comes through the store, which reads an impossible
                             // owner as 0. For a stored -3 the comparison is therefore 0 with 0,
                             // and the mend goes ahead; a colony that has since got another owner
                             // is left alone.
                             return editor.store().UpdateColony(n, [&](store::ColonyRecord& rec) {
                               if (rec.owner != OwnerAsRead(owner)) return false;
                               rec.owner = 0;
                               return true;
                             });
                           }});
        const store::ColonyValueRecord& value = s.colonyValues[std::size_t(n)];
        // The first raw byte is compared as well, so a difference there is found even where both
        // names read the same.
        if (value.name.str() != colony.name.str() || value.name.raw[0] != colony.name.raw[0] ||
            value.owner != colony.owner)
          found.push_back({Sector(n), "COLVAL.VTL's copy of name or owner differs from COLONY.VTL",
                           "rewrite the value record from the colony record",
                           [n](Editor& editor) {
                             // The change is empty on purpose: updating the colony record is what
                             // writes its copy in the value file anew.
                             return editor.store().UpdateColony(n, [](store::ColonyRecord&) {});
                           }});
      }
    }
    const store::DroneRecord& drone = s.drones[std::size_t(n)];
    const bool flagged = s.HasFlag(n, kFlagDrone);
    // Empties the drone record only while it still has the owner the check saw, so a drone another
    // player has placed since is kept. It captures just the sector number and can be copied into
    // the mends below.
    const auto zeroDrone = [n](Editor& editor, int owner) {
      return editor.store().UpdateDrone(n, [&](store::DroneRecord& rec) {
        if (rec.owner != OwnerAsRead(owner)) return false;
        rec = store::DroneRecord{};
        return true;
      });
    };
    if (flagged && !s.PlayerExists(drone.owner)) {
      const int owner = drone.owner;
      found.push_back({Sector(n),
                       "drone flag, but the drone's owner " + Player(owner) + " is not in the game",
                       "remove the drone", [n, owner, zeroDrone](Editor& editor) {
                         // The flag goes first, and only if the owner is still the missing one;
                         // the record is emptied after that. Stopping between the two leaves a
                         // record with an owner but no flag, which the next check finds through
                         // the branch below.
                         const bool cleared = ClearContents(n, store::FlagBit(kFlagDrone), [&](Editor& e) {
                           store::DroneRecord rec;
                           e.store().ReadDrone(n, rec);
                           return rec.owner == OwnerAsRead(owner);
                         })(editor);
                         if (cleared) zeroDrone(editor, owner);
                         return cleared;
                       }});
    } else if (!flagged && drone.owner != 0) {
      const int owner = drone.owner;
      found.push_back({Sector(n), "a drone record (owner " + std::to_string(owner) +
                                      ") with no drone in the sector",
                       "empty the drone record", [n, owner, zeroDrone](Editor& editor) {
                         // The flag is looked up again because a node may have put a drone here
                         // since the snapshot.
                         if (editor.store().SectorHas(n, kFlagDrone)) return false;
                         return zeroDrone(editor, owner);
                       }});
    }
  }
}

void CheckPlayers(const Snapshot& s, std::vector<Finding>& found) {
  // Maps a BBS name to the lowest player number using it, as emplace keeps the first entry. If 4,
  // 9 and 12 share a name, 9 and 12 are each reported against 4.
  std::map<std::string, int> byName;
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    const store::PlayerRecord& p = s.players[std::size_t(n)];
    if (p.inUse > 1) found.push_back({Player(n), "in-use byte is " + std::to_string(p.inUse), "", nullptr});
    // Any value but 0 counts as in use, so a record with an odd in-use byte still gets the checks
    // below.
    if (p.inUse != 0) {
      if (p.alias.str().empty()) found.push_back({Player(n), "in use with an empty alias", "", nullptr});
      const std::string name = p.bbsName.str();
      if (auto [it, fresh] = byName.emplace(name, n); !fresh)
        found.push_back({Player(n), "has the same BBS name as " + Player(it->second) +
                                        "; the logon only ever finds " + Player(it->second),
                         "", nullptr});
    } else if (n >= store::kFirstRace && n < store::kFirstRace + store::kRaceCount) {
      found.push_back({Player(n), "the computer race's record is free", "", nullptr});
    }
    // This table starts at 0 for player 1, unlike the player records, which are indexed by the
    // number itself.
    const int sector = s.playerSectors[std::size_t(n - 1)];
    if (sector == 0) continue;
    std::string problem;
    // The first reason that fits is the one reported, so an entry yields at most one finding. Bit
    // 1 of shipFlags says whether the player has a ship.
    if (sector < 0 || sector > store::kSectorCount) {
      problem = "player-sector table puts the player in sector " + std::to_string(sector) +
                ", outside the map";
    } else if (p.inUse == 0) {
      problem = "player-sector table puts a free player record in sector " + std::to_string(sector);
    } else if ((p.shipFlags & 1) == 0) {
      problem = "player-sector table puts a player without a ship in sector " + std::to_string(sector);
    }
    if (problem.empty()) continue;
    // Decides what the mend must meet in the live table: for sector 12 it expects 12, for an entry
    // of -2 it expects 0. Any other value means the player has moved, and the entry stays.
    const bool outside = sector < 0 || sector > store::kSectorCount;
    found.push_back({Player(n), problem, "take the entry out of the table (0)",
                     [n, sector, outside](Editor& editor) {
                       // The store reads an entry outside the map as 0.
                       if (editor.store().PlayerSector(n) != (outside ? 0 : sector)) return false;
                       editor.store().SetPlayerSector(n, 0);
                       return true;
                     }});
  }
}

void CheckNodes(const Snapshot& s, std::vector<Finding>& found) {
  for (int n = 1; n <= store::kMaxNodes; ++n) {
    const NodeEntry& node = s.nodes[std::size_t(n)];
    // An all-zero record is a free node in good order.
    if (node.zero) continue;
    const std::string where = "node " + std::to_string(n);
    const NodeRun run = NodeRunState(s.directory, n);
    // Without a lock file a live game and a dead one look alike, so an active record is reported
    // but gets no mend.
    if (run == NodeRun::kCannotTell) {
      if (node.active)
        found.push_back({where,
                       "says " + Utf8FromCp437(node.alias) +
                           " is playing; without a lock file it cannot be told whether a game "
                           "runs there",
                       "", nullptr});
    } else if (run == NodeRun::kStopped) {
      found.push_back({where,
                       node.active ? "says " + Utf8FromCp437(node.alias) + " is playing, but no game runs on it"
                                   : "free, but its record is not empty",
                       "clear the node record", [n, directory = s.directory](Editor& editor) {
                         return editor.store().UpdateNodeBytes(n, [&](std::span<std::uint8_t, 80> rec) {
                           // Asked again inside the update: a game that has started on this node
                           // since the check keeps its record.
                           if (NodeRunState(directory, n) == NodeRun::kRunning) return false;
                           std::fill(rec.begin(), rec.end(), std::uint8_t{0});
                           return true;
                         });
                       }});
    } else if (node.active && !s.PlayerExists(node.player)) {
      // A game is running here and the record is its own, so the finding is only reported.
      found.push_back({where, "names " + Player(node.player) + ", who is not in the game", "", nullptr});
    }
  }
}

}  // namespace

// The order of the calls is the order of the report, and also the order in which --repair runs the
// mends.
std::vector<Finding> FindRecordFaults(const Snapshot& s) {
  std::vector<Finding> found;
  CheckSectors(s, found);
  CheckPlayers(s, found);
  CheckNodes(s, found);
  FindRangeFaults(s, found);
  return found;
}

}  // namespace admin
