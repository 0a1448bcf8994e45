#pragma once
// The data files a Store holds open, and record access by number on them.
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/store.h"

namespace store {

inline constexpr int kSectorRecords = kSectorCount + 1;
inline constexpr int kPlayerRecords = kPlayerCount + 1;
inline constexpr int kNodeRecords = kMaxNodes + 1;
inline constexpr std::size_t kNodeRecordSize = 80;
inline constexpr std::size_t kSecmodSize = kSectorCount;
inline constexpr std::size_t kUsersecSize = 2 * kPlayerCount;

struct Store::Files {
  explicit Files(const Store& store)
      : sectors(Named(store, "SECTORS.VTL")),
        secmod(Named(store, "SECMOD.VTL")),
        users(Named(store, "USERS.VTL")),
        usersec(Named(store, "USERSEC.VTL")),
        drones(Named(store, "DRONE.VTL")),
        colonyValues(Named(store, "COLVAL.VTL")),
        colonies(Named(store, "COLONY.VTL")),
        playerNews(Named(store, "USERNEWS.VTL")),
        nodes(Named(store, "NODES.VTL")) {}

  // A file under creation is named after the file and the node (COLONY.VTL.NEW2).
  static DataFile Named(const Store& store, const std::string& name) {
    return DataFile(store.PathOf(name),
                    store.PathOf(name + ".NEW" + std::to_string(store.nodeNumber())));
  }

  template <typename F>
  void ForEach(F f) {
    for (DataFile* file : {&sectors, &secmod, &users, &usersec, &drones, &colonyValues,
                           &colonies, &playerNews, &nodes})
      f(*file);
  }

  DataFile sectors;
  DataFile secmod;
  DataFile users;
  DataFile usersec;
  DataFile drones;
  DataFile colonyValues;
  DataFile colonies;
  DataFile playerNews;
  DataFile nodes;
};

// Warps outside the map would index past the sector table: they count as empty.
inline void SanitizeWarps(SectorRecord& sector) {
  for (auto& warp : sector.warps)
    if (warp < 0 || warp > kSectorCount) warp = 0;
}

// Owners outside the player numbers count as nobody.
inline std::int16_t SanitizeOwner(std::int16_t owner) {
  return owner >= 0 && owner <= kPlayerCount ? owner : 0;
}

// A record number outside 0..count-1 is a bug in the caller; it ends the run with an
// error naming the file rather than touching bytes that are not that record.
inline void CheckRecordNumber(const DataFile& file, int n, int count, const char* operation) {
  if (n < 0 || n >= count)
    throw doorkit::FatalFileError(file.path(),
                                  std::string(operation) + " record " + std::to_string(n),
                                  EINVAL);
}

template <typename Record>
void ReadRecord(DataFile& file, int n, int count, Record& rec) {
  CheckRecordNumber(file, n, count, "read");
  std::array<std::uint8_t, Record::kEncodedSize> bytes;
  file.Read(static_cast<std::uint64_t>(n) * Record::kEncodedSize, bytes);
  rec.Decode(bytes);
}

template <typename Record>
void WriteRecord(DataFile& file, int n, int count, const Record& rec) {
  CheckRecordNumber(file, n, count, "write");
  std::array<std::uint8_t, Record::kEncodedSize> bytes;
  rec.Encode(bytes);
  file.Write(static_cast<std::uint64_t>(n) * Record::kEncodedSize, bytes);
}

}  // namespace store
