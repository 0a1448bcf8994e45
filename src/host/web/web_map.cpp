#include "host/web/web_map.h"

#include <sys/stat.h>

#include "doorkit/text_helpers.h"
#include "host/web/web_text.h"
#include "store/coding.h"
#include "store/commodities.h"
#include "store/records.h"
#include "store/sectors_seen.h"

namespace host {

namespace {

std::string In(const std::string& directory, const char* name) { return directory + "/" + name; }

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

// Where he is, from USERSEC.VTL; 0 when it cannot be read.
int SectorOf(const std::string& directory, int player) {
  const std::vector<std::uint8_t> positions = ReadWholeFile(In(directory, "USERSEC.VTL"));
  const std::size_t at = static_cast<std::size_t>(player - 1) * 2;
  if (player < 1 || at + 2 > positions.size()) return 0;
  const int sector = store::GetShort(positions, at);
  return sector >= 0 && sector <= store::kSectorCount ? sector : 0;
}

// What decides whether the map must be sent again, cheaply: the seen file's change
// time and where he is.
std::string Fingerprint(const std::string& directory, int player) {
  struct stat info {};
  std::string print = std::to_string(SectorOf(directory, player));
  if (stat(In(directory, store::kSectorsSeenFile).c_str(), &info) == 0)
    print += "/" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "/" +
             std::to_string(info.st_size);
  return print;
}

}  // namespace

int PlayerOfAccount(const std::string& directory, const std::string& accountName) {
  std::string wanted = doorkit::UpperCase(accountName);
  if (wanted.size() > 35) wanted.resize(35);
  const std::vector<std::uint8_t> players = ReadWholeFile(In(directory, "USERS.VTL"));
  for (int n = 1; n <= store::kHumanPlayerCount; ++n) {
    store::PlayerRecord rec;
    if (!RecordAt(players, n, rec)) break;
    if (rec.inUse == 1 && doorkit::UpperCase(rec.bbsName.str()) == wanted) return n;
  }
  return 0;
}

std::string PlayerMapJson(const std::string& directory, int player) {
  const store::SeenRecord seen = store::DecodeSeenRecord(ReadFilePart(
      In(directory, store::kSectorsSeenFile), static_cast<std::uint64_t>(player) * store::kSeenRecordSize,
      store::kSeenRecordSize));
  const std::vector<std::uint8_t> sectors = ReadWholeFile(In(directory, "SECTORS.VTL"));
  const std::vector<std::uint8_t> colonies = ReadWholeFile(In(directory, "COLONY.VTL"));
  std::string json = "{\"sector\":" + std::to_string(SectorOf(directory, player)) + ",\"course\":[";
  for (std::size_t k = 0; k < seen.course.size(); ++k) json += (k ? "," : "") + std::to_string(seen.course[k]);
  json += "],\"sectors\":[";
  bool first = true;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    const store::SeenSector& s = seen.sectors[static_cast<std::size_t>(n)];
    store::SectorRecord sector;
    if (!s.visited || !RecordAt(sectors, n, sector)) continue;
    if (!first) json += ',';
    first = false;
    json += "{\"n\":" + std::to_string(n) + ",\"warps\":[";
    bool firstWarp = true;
    for (const std::int16_t warp : sector.warps) {
      if (warp < 1 || warp > store::kSectorCount) continue;
      json += (firstWarp ? "" : ",") + std::to_string(warp);
      firstWarp = false;
    }
    json += ']';
    store::ColonyRecord colony;
    const bool hasColony = RecordAt(colonies, n, colony);
    if (s.port) {
      json += ",\"port\":{\"name\":";
      AppendJson(json, hasColony ? colony.name.str() : "");
      json += ",\"sells\":";
      AppendCodes(json, s.sells);
      json += ",\"buys\":";
      AppendCodes(json, s.buys);
      json += '}';
    }
    const bool colonyHere = (sector.contents & (1 << (store::kFlagColony - 1))) != 0;
    if (colonyHere && hasColony && colony.owner == player) {
      json += ",\"planet\":";
      AppendJson(json, colony.name.str());
    }
    json += '}';
  }
  json += "]}";
  return json;
}

std::string MapFollower::Changed() {
  if (player_ == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextLookup_) return {};
    nextLookup_ = now + std::chrono::seconds(1);
    player_ = PlayerOfAccount(directory_, account_);
    if (player_ == 0) return {};
  }
  const std::string print = Fingerprint(directory_, player_);
  if (print == last_) return {};
  last_ = print;
  return PlayerMapJson(directory_, player_);
}

}  // namespace host
