/*
 * Packs what a player has seen into one 16-bit word per sector, followed by the plotted course, at
 * a fixed offset for each player. Visits, new courses and the clearing of one player write just
 * the bytes concerned through a SeenFile that lives for that call. ReadSectorsSeen needs only the
 * directory and passes what it read to the decoders. NoteSectorVisited uses both ways, because it
 * has to read the course back to learn whether it has ended.
 */
#include "store/sectors_seen.h"

#include <algorithm>

#include "store/coding.h"
#include "store/commodities.h"
#include "store/data_file.h"
#include "store/store.h"

namespace store {

namespace {

// Bit 0 is visited, bit 1 port, bits 2 to 6 sells and bits 7 to 11 buys. A visited port that sells
// commodity 1 and buys commodity 3 gives 1 + 2 + 4 + 512 = 519.
constexpr std::uint16_t kVisited = 1;
constexpr std::uint16_t kPort = 2;
constexpr int kSellsShift = 2;
constexpr int kBuysShift = 7;
constexpr std::uint16_t kMask = 0x1F;

// Callers check the player first, so record 0 stays unused and player 1 starts at byte 4096.
std::uint64_t RecordOffset(int player) { return static_cast<std::uint64_t>(player) * kSeenRecordSize; }

bool ValidPlayer(int player) { return player >= 1 && player <= kPlayerCount; }

// SEEN.VTL held open for one change; made empty when it is not there yet.
class SeenFile {
 public:
  explicit SeenFile(Store& store)
      : file_(store.PathOf(kSectorsSeenFile),
              store.PathOf(std::string(kSectorsSeenFile) + ".NEW" + std::to_string(store.nodeNumber()))) {
    if (!file_.Open()) {
      file_.Create({});
      file_.Commit();
    }
  }
  void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) { file_.Write(offset, bytes); }

 private:
  DataFile file_;
};

}  // namespace

std::uint16_t EncodeSeenSector(const SeenSector& seen) {
  std::uint16_t word = seen.visited ? kVisited : 0;
  // Without a port the trade bits stay zero, whatever `sells` and `buys` hold.
  if (seen.port)
    word |= static_cast<std::uint16_t>(kPort | (seen.sells & kMask) << kSellsShift | (seen.buys & kMask) << kBuysShift);
  return word;
}

SeenSector DecodeSeenSector(std::uint16_t word) {
  SeenSector seen;
  seen.visited = (word & kVisited) != 0;
  seen.port = (word & kPort) != 0;
  if (seen.port) {
    seen.sells = static_cast<std::uint8_t>(word >> kSellsShift & kMask);
    seen.buys = static_cast<std::uint8_t>(word >> kBuysShift & kMask);
  }
  return seen;
}

SeenRecord DecodeSeenRecord(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kSeenRecordSize> whole{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
  SeenRecord rec;
  for (int s = 1; s <= kSectorCount; ++s)
    rec.sectors[static_cast<std::size_t>(s)] =
        DecodeSeenSector(static_cast<std::uint16_t>(GetShort(whole, 2 * static_cast<std::size_t>(s - 1))));
  for (int k = 0; k < kSeenCourseLength; ++k) {
    const int sector = GetShort(whole, kSeenCourseOffset + 2 * static_cast<std::size_t>(k));
    // A zero ends the course, and so does a number outside the galaxy.
    if (sector < 1 || sector > kSectorCount) break;
    rec.course.push_back(sector);
  }
  return rec;
}

void NoteSectorVisited(Store& store) {
  const int player = store.currentPlayer;
  const int sector = store.currentSector;
  if (!ValidPlayer(player) || sector < 1 || sector > kSectorCount) return;
  SeenSector seen;
  seen.visited = true;
  if (store.SectorHas(sector, kFlagPort)) {
    ColonyRecord port;
    store.ReadColony(sector, port);
    seen.port = true;
    for (int r = 1; r <= kCommodityCount; ++r) {
      // A negative need means the port sells the commodity, a positive one that it buys; at zero
      // neither bit is set.
      const Comp need = PortNeed(port, r);
      if (need < 0) seen.sells |= static_cast<std::uint8_t>(1 << (r - 1));
      if (need > 0) seen.buys |= static_cast<std::uint8_t>(1 << (r - 1));
    }
  }
  std::array<std::uint8_t, 2> word{};
  PutShort(word, 0, static_cast<std::int16_t>(EncodeSeenSector(seen)));
  SeenFile file(store);
  file.Write(RecordOffset(player) + 2 * static_cast<std::uint64_t>(sector - 1), word);
  const SeenRecord rec = ReadSectorsSeen(store.directory(), player);
  // Only the last sector counts: with the course 5, 9, 1, entering 9 keeps it and entering 1
  // zeroes it.
  if (!rec.course.empty() && rec.course.back() == sector)
    file.Write(RecordOffset(player) + kSeenCourseOffset, std::array<std::uint8_t, 2 * kSeenCourseLength>{});
}

void NoteCoursePlotted(Store& store, std::span<const std::int16_t> course) {
  if (!ValidPlayer(store.currentPlayer)) return;
  std::array<std::uint8_t, 2 * kSeenCourseLength> bytes{};
  // The whole array is written, so a shorter course leaves nothing of a longer one behind it.
  for (std::size_t k = 0; k < course.size() && k < kSeenCourseLength && course[k] != 0; ++k)
    PutShort(bytes, 2 * k, course[k]);
  SeenFile(store).Write(RecordOffset(store.currentPlayer) + kSeenCourseOffset, bytes);
}

void ForgetSectorsSeen(Store& store, int player) {
  if (!ValidPlayer(player)) return;
  SeenFile(store).Write(RecordOffset(player), std::array<std::uint8_t, kSeenRecordSize>{});
}

void ForgetAllSectorsSeen(const std::string& directory) { TakeMarker(directory + "/" + kSectorsSeenFile); }

SeenRecord ReadSectorsSeen(const std::string& directory, int player) {
  if (!ValidPlayer(player)) return {};
  DataFile file(directory + "/" + kSectorsSeenFile, "");
  if (!file.OpenForReading()) return {};
  const std::uint64_t size = file.Size();
  const std::uint64_t at = RecordOffset(player);
  // A file of 8202 bytes gives player 2, who starts at 8192, ten bytes: sectors 1 to 5, with the
  // rest decoded as unseen.
  std::vector<std::uint8_t> bytes(size > at ? static_cast<std::size_t>(std::min<std::uint64_t>(size - at, kSeenRecordSize)) : 0);
  if (!bytes.empty()) file.Read(at, bytes);
  return DecodeSeenRecord(bytes);
}

}  // namespace store
