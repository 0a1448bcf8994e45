/*
 * Builds the JSON map of one player from the game's files and decides when a caller's page needs a
 * fresh copy. MapFollower turns the account name into a player number once, then at each due look
 * compares a fingerprint of position and seen file with the one it kept. Only a difference leads
 * on to PlayerMapJson, which reads the larger files. DoorWrote sets the debt, MsUntilDue tells how
 * long to wait for it, and Changed settles it.
 */
#include "host/web/web_map.h"

#include <sys/stat.h>

#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "host/web/web_text.h"
#include "store/commodities.h"
#include "store/game_snapshot.h"
#include "store/records.h"
#include "store/sectors_seen.h"

namespace host {

namespace {

std::string In(const std::string& directory, const char* name) { return directory + "/" + name; }

// Bit r - 1 of the mask stands for commodity r, so mask 3 lists the codes of commodities 1 and 2,
// and mask 0 gives an empty array.
void AppendCodes(std::string& out, std::uint8_t mask) {
  out += '[';
  bool first = true;
  for (int r = 1; r <= store::kCommodityCount; ++r) {
    if ((mask & (1 << (r - 1))) == 0) continue;
    if (!first) out += ',';
    first = false;
    out += '"';
    out += store::CommodityOf(r).code;
    out += '"';
  }
  out += ']';
}

// Players count from 1 but playerSectors from 0, so player 1 is element 0. A player or a stored
// sector out of range comes back as 0.
int SectorOf(const store::Snapshot& game, int player) {
  if (player < 1 || player > store::kPlayerCount) return 0;
  const int sector = game.playerSectors[static_cast<std::size_t>(player - 1)];
  return sector >= 0 && sector <= store::kSectorCount ? sector : 0;
}

// A file being made or cut short reads as far as it holds whole records.
store::Snapshot ReadParts(const std::string& directory, unsigned parts) {
  return store::LoadSnapshot(directory, {parts, true});
}

// What decides whether the map must be sent again, cheaply: the seen file's change
// time and where he is.
std::string Fingerprint(const std::string& directory, int player) {
  // Without a seen file the print is the sector alone, so the file's first appearance changes it
  // too.
  struct stat info {};
  std::string print = std::to_string(SectorOf(ReadParts(directory, store::kSnapshotPositions), player));
  if (stat(In(directory, store::kSectorsSeenFile).c_str(), &info) == 0)
    print += "/" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "/" +
             std::to_string(info.st_size);
  return print;
}

}  // namespace

int PlayerOfAccount(const std::string& directory, const std::string& accountName) {
  std::string wanted = doorkit::UpperCase(accountName);
  // Only the first 35 characters of the account name count, so a longer name finds the record that
  // holds just those.
  if (wanted.size() > 35) wanted.resize(35);
  const store::Snapshot game = ReadParts(directory, store::kSnapshotPlayers);
  for (int n = 1; n <= store::kHumanPlayerCount; ++n) {
    const store::PlayerRecord& rec = game.players[static_cast<std::size_t>(n)];
    // Both names are upper-cased, so case doesn't matter; on a double the lowest player number
    // wins.
    if (rec.inUse == 1 && doorkit::UpperCase(rec.bbsName.str()) == wanted) return n;
  }
  return 0;
}

std::string PlayerMapJson(const std::string& directory, int player) {
  store::SeenRecord seen;
  try {
    seen = store::ReadSectorsSeen(directory, player);
  } catch (const doorkit::FatalFileError&) {
    // Drawn as nothing seen rather than not at all.
  }
  const store::Snapshot game =
      ReadParts(directory, store::kSnapshotSectors | store::kSnapshotColonies | store::kSnapshotPositions);
  std::string json = "{\"sector\":" + std::to_string(SectorOf(game, player)) + ",\"course\":[";
  for (std::size_t k = 0; k < seen.course.size(); ++k) json += (k ? "," : "") + std::to_string(seen.course[k]);
  json += "],\"sectors\":[";
  bool first = true;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    const store::SeenSector& s = seen.sectors[static_cast<std::size_t>(n)];
    if (!s.visited) continue;
    const store::SectorRecord& sector = game.sectors[static_cast<std::size_t>(n)];
    if (!first) json += ',';
    first = false;
    json += "{\"n\":" + std::to_string(n) + ",\"warps\":[";
    bool firstWarp = true;
    for (const std::int16_t warp : sector.warps) {
      // Entries outside the galaxy are skipped, which is why the comma hangs on firstWarp and not
      // on the position in the list.
      if (warp < 1 || warp > store::kSectorCount) continue;
      json += (firstWarp ? "" : ",") + std::to_string(warp);
      firstWarp = false;
    }
    json += ']';
    const store::ColonyRecord& colony = game.colonies[static_cast<std::size_t>(n)];
    // What the port trades comes from his seen record, its name from the colony record as it is
    // now.
    if (s.port) {
      json += ",\"port\":{\"name\":";
      AppendJson(json, colony.name.str());
      json += ",\"sells\":";
      AppendCodes(json, s.sells);
      json += ",\"buys\":";
      AppendCodes(json, s.buys);
      json += '}';
    }
    const bool colonyHere = (sector.contents & store::FlagBit(store::kFlagColony)) != 0;
    // Only his own planet is named; a colony of another owner leaves no trace in the map.
    if (colonyHere && colony.owner == player) {
      json += ",\"planet\":";
      AppendJson(json, colony.name.str());
    }
    json += '}';
  }
  json += "]}";
  return json;
}

int MapFollower::MsUntilDue(Clock::time_point now) const {
  if (!owed_) return -1;
  if (now >= nextLook_) return 0;
  // Rounded up, so a wait that ends on it finds the look due.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(nextLook_ - now).count());
}

std::string MapFollower::Changed(Clock::time_point now) {
  if (!owed_ || now < nextLook_) return {};
  if (player_ == 0) {
    // After a failed lookup at 0 ms, output at 400 ms moves the look to 1000 ms and keeps it owed,
    // so MsUntilDue then says 600.
    if (now < nextLookup_) {
      nextLook_ = nextLookup_;  // still owed, at the next lookup
      return {};
    }
    nextLookup_ = now + std::chrono::seconds(1);
    player_ = PlayerOfAccount(directory_, account_);
    if (player_ == 0) {
      // The debt is dropped here, so nothing is looked up again until the door writes once more.
      owed_ = false;
      return {};
    }
  }
  owed_ = false;
  nextLook_ = now + kLookInterval;
  // Taken before the map is read: a write landing between the two still differs from last_ at the
  // next look.
  const std::string print = Fingerprint(directory_, player_);
  if (print == last_) return {};
  last_ = print;
  return PlayerMapJson(directory_, player_);
}

}  // namespace host
