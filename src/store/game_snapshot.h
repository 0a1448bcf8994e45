#pragma once
// Every shared record of a game directory, read at one moment without writing a byte, for
// whatever looks at a game from outside (the admin tool, the host's scoreboard and name
// check): the files are opened read-only and each is read whole under a shared lock when
// one can be had at once, so no record is seen half-written, and a process stopped inside
// a transaction holds up no look at the game.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

namespace store {

// A NODES.VTL record, as far as the tool needs it.
struct NodeEntry {
  bool active = false;
  int player = 0;
  std::string alias;
  std::string timeOn;
  bool zero = true;  // all 80 bytes are 0
};

struct Snapshot {
  std::string directory;
  std::vector<SectorRecord> sectors;        // [0..2000], warps as stored
  std::vector<PlayerRecord> players;        // [0..250]
  std::array<std::int16_t, kPlayerCount> playerSectors{};  // entry n-1
  std::vector<ColonyRecord> colonies;       // [0..2000]
  std::vector<ColonyValueRecord> colonyValues;
  std::vector<DroneRecord> drones;          // [0..2000]
  std::vector<PlayerNewsRecord> playerNews;  // [0] is the header
  std::array<NodeEntry, kMaxNodes + 1> nodes{};
  // Files that were left out (missing or unreadable, in a tolerant look) or held fewer
  // records than they should; the records they lack read as empty ones.
  std::vector<std::string> unread;

  bool HasFlag(int sector, int flag) const {
    return (sectors[std::size_t(sector)].contents & FlagBit(flag)) != 0;
  }
  bool PlayerExists(int n) const {
    return n >= 1 && n <= kPlayerCount && players[std::size_t(n)].inUse != 0;
  }
};

// The files a look reads; one that needs only a few of them reads only those.
enum SnapshotPart : unsigned {
  kSnapshotSectors = 1u << 0,       // SECTORS.VTL
  kSnapshotPlayers = 1u << 1,       // USERS.VTL
  kSnapshotPositions = 1u << 2,     // USERSEC.VTL
  kSnapshotColonies = 1u << 3,      // COLONY.VTL
  kSnapshotColonyValues = 1u << 4,  // COLVAL.VTL
  kSnapshotDrones = 1u << 5,        // DRONE.VTL
  kSnapshotPlayerNews = 1u << 6,    // USERNEWS.VTL
  kSnapshotNodes = 1u << 7,         // NODES.VTL
  kSnapshotAll = (1u << 8) - 1,
};

struct SnapshotOptions {
  // The records of a file not asked for stay empty (no entries at all).
  unsigned parts = kSnapshotAll;
  // For a look that must go on while a galaxy is made or a file is cut short (the
  // scoreboard): a file that is missing or cannot be read is named in `unread` and its
  // records read as empty ones, instead of throwing.
  bool tolerant = false;
};

// Reads every data file; the files must be whole (the admin tool checks first). A read failure throws doorkit::FatalFileError naming the file.
Snapshot LoadSnapshot(const std::string& directory);
// Reads the files `options` names, and in a tolerant look never throws for a file.
Snapshot LoadSnapshot(const std::string& directory, const SnapshotOptions& options);

// The text lines of NEWS.VTL (none when it does not exist).
std::vector<std::string> ReadNewsLines(const std::string& directory);

// Whether a game runs on node n: its lock file held, not held, or no lock file at all
// (a node that never ran with node locks: nothing can be told).
enum class NodeRun { kRunning, kStopped, kCannotTell };
NodeRun NodeRunState(const std::string& directory, int node);

// The nodes whose record names player n as playing, unless the node is known to have
// stopped.
std::vector<int> NodesPlaying(const Snapshot& snapshot, int player);

}  // namespace store
