#pragma once
// A galaxy a busy board would have after some weeks: 200 players with ships spread over
// the map, 800 player colonies beside the 504 ports, 500 drones, a long public log and a
// few thousand personal news. Shared by the daily run and report benchmarks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/device_catalog.h"
#include "store/galaxy.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"

namespace bench {

inline constexpr int kBusyPlayers = store::kHumanPlayerCount;
inline constexpr int kBusyColonies = 800;
inline constexpr int kBusyDrones = 500;

// The numbered sectors without a port, in order: where colonies and drones go.
inline std::vector<int> SectorsWithoutPort(store::Store& s) {
  std::vector<int> out;
  for (int n = 2; n <= store::kSectorCount; ++n)
    if (!s.SectorHas(n, store::kFlagPort)) out.push_back(n);
  return out;
}

inline void PopulatePlayers(store::Store& s) {
  for (int n = 1; n <= kBusyPlayers; ++n) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.bbsName.set("CALLER NUMBER " + std::to_string(n));
    rec.alias.set("Trader " + std::to_string(n));
    store::FitStartingShip(rec);
    rec.shipFlags = static_cast<std::int16_t>(n % 10 == 0 ? 0 : 1);
    rec.credits = 10000 + 137 * n;
    rec.energy = 500 + n;
    rec.probes = n % 7;
    store::RecordWriter(s).WritePlayer(n, rec);
    s.SetPlayerSector(n, 1 + (n * 37) % store::kSectorCount);
  }
}

inline void PopulateColoniesAndDrones(store::Store& s) {
  const std::vector<int> free = SectorsWithoutPort(s);
  for (int i = 0; i < kBusyColonies; ++i) {
    const int n = free[std::size_t(i)];
    store::ColonyRecord rec;
    s.ReadColony(n, rec);
    rec.name.set("Colony " + std::to_string(i));
    rec.owner = static_cast<std::int16_t>(1 + i % kBusyPlayers);
    rec.colonists = 1000 + 13 * i;
    rec.factories = 1 + i % 5;
    rec.money = 5000 + i;
    for (std::size_t c = 0; c < rec.stock.size(); ++c) rec.stock[c] = 100 * (1 + (i + int(c)) % 9);
    rec.devices[0] = store::MakeDevice(13, 1 + i % 3);
    store::RecordWriter raw(s);
    raw.WriteColony(n, rec);
    raw.SetSectorFlag(n, store::kFlagColony);
    raw.WriteSector(n);
  }
  for (int i = 0; i < kBusyDrones; ++i) {
    const int n = free[std::size_t(kBusyColonies + i)];
    store::DroneRecord rec;
    rec.owner = static_cast<std::int16_t>(1 + i % kBusyPlayers);
    rec.energy = 1000 + i;
    rec.torpedoes = i % 50;
    rec.program = static_cast<std::uint8_t>(1 + i % 5);
    store::RecordWriter raw(s);
    raw.WriteDrone(n, rec);
    raw.SetSectorFlag(n, store::kFlagDrone);
    raw.WriteSector(n);
  }
}

// The news files, written anew each time: the daily run trims them.
inline void PopulateNews(const harness::TempGameDir& dir, int playerNews = 3000) {
  std::string log;
  for (int i = 0; i < 2000; ++i) log += "    Somebody did something memorable " + std::to_string(i) + "\r\n";
  dir.Write("NEWS.VTL", log);
  // Half the personal news shown already, half still to show.
  std::string userNews;
  for (int i = 0; i <= playerNews; ++i) {
    store::PlayerNewsRecord rec;
    rec.recipient = static_cast<std::int16_t>(i == 0 ? 251 : 1 + i % kBusyPlayers + (i % 2) * 1000);
    rec.text.set(i == 0 ? "Player news file." : "Your ship was attacked.");
    std::array<std::uint8_t, store::PlayerNewsRecord::kEncodedSize> bytes;
    rec.Encode(bytes);
    userNews.append(bytes.begin(), bytes.end());
  }
  dir.Write("USERNEWS.VTL", userNews);
}

// The busy galaxy on node 1, with its records as they were before the first run, so a
// benchmark that changes them can put them back.
class BusyGalaxy {
 public:
  BusyGalaxy() : node_(dir_) {
    PopulatePlayers(node_.store);
    PopulateColoniesAndDrones(node_.store);
    users_ = dir_.Read("USERS.VTL");
    colonies_ = dir_.Read("COLONY.VTL");
    PopulateNews(dir_);
  }
  // Written over in place, neither truncated nor replaced: the store's open handles
  // stay on the same files, and the file system has no blocks to free and find again.
  void Reset() {
    Overwrite("USERS.VTL", users_);
    Overwrite("COLONY.VTL", colonies_);
    PopulateNews(dir_);
  }
  harness::TestNode& node() { return node_; }
  visit::Game& game() { return node_.game; }
  store::Store& store() { return node_.store; }
  const harness::TempGameDir& dir() const { return dir_; }

 private:
  void Overwrite(const char* name, const std::string& bytes) {
    const int fd = ::open(dir_.File(name).c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) < 0) std::perror(name);
    ::close(fd);
  }

  harness::TempGameDir dir_;
  harness::TestNode node_;
  std::string users_;
  std::string colonies_;
};

// Opens, reads whole and closes each named file of `dir`: a floor for a pass that only
// has to look at those files. Returns the bytes read.
inline std::int64_t ReadFilesOnce(const harness::TempGameDir& dir,
                                  std::initializer_list<const char*> names) {
  std::int64_t total = 0;
  std::vector<char> buffer;
  for (const char* name : names) {
    const int fd = ::open(dir.File(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    ::fstat(fd, &st);
    buffer.resize(static_cast<std::size_t>(st.st_size));
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), 0);
    ::close(fd);
    total += got > 0 ? got : 0;
  }
  return total;
}

}  // namespace bench
