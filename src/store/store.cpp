// Opening and creating the data files at start-up, in their fixed order, with the
// progress lines on the local screen.
#include "store/store.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "store/galaxy.h"
#include "store/game_config.h"
#include "store/game_text.h"
#include "store/journal.h"
#include "store/random.h"
#include "store/sectors_seen.h"
#include "store/store_files.h"
#include "store/store_unit.h"

namespace store {
namespace {
constexpr int kSectorBlock = 300;  // records per read at start-up

std::vector<std::uint8_t> Zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

// Opens `file` and checks that it holds `size` bytes, or creates it from `contents()`
// and lets `fill()` go on writing to it before it is published under its name.
template <typename Contents, typename Fill>
void OpenOrCreate(const Store& store, DataFile& file, std::uint64_t size, const char* opening,
                  const char* creating, Contents contents, Fill fill) {
  if (file.Open()) {
    if (opening != nullptr) store.ShowProgress(opening);
    file.RequireSize(size);
    return;
  }
  if (creating != nullptr) store.ShowProgress(creating);
  file.Create(contents());
  fill();
  file.Commit();
}

template <typename Contents>
void OpenOrCreate(const Store& store, DataFile& file, std::uint64_t size, const char* opening,
                  const char* creating, Contents contents) {
  OpenOrCreate(store, file, size, opening, creating, contents, [] {});
}
}  // namespace

Store::Store(doorkit::Door& door, std::string directory, int nodeNumber, int maxNodes)
    : Store(door.clock(),
            [&door](std::string_view text, bool inPlace) {
              if (text.empty() && !inPlace)
                door.LocalWriteLine("");
              else
                store::ShowProgress(door, text, inPlace);
            },
            std::move(directory), nodeNumber, maxNodes) {}

Store::Store(doorkit::Clock& clock, Progress progress, std::string directory, int nodeNumber,
             int maxNodes)
    : clock_(clock),
      progress_(std::move(progress)),
      directory_(std::move(directory)),
      nodeNumber_(nodeNumber < 1 ? 1 : nodeNumber),
      nodeBit_(nodeNumber_ <= kMaxNodes ? 1 << (nodeNumber_ - 1) : 0),
      maxNodes_(std::clamp(maxNodes, 0, kMaxNodes)),
      files_(std::make_unique<Files>(*this)),
      unit_(std::make_unique<UnitState>()),
      lockWait_(std::make_unique<LockWait>()) {
  files_->ForEach([this](DataFile& file) { file.SetLockWait(lockWait_.get()); });
  if (const char* kill = std::getenv("VANTREL_KILL_AT_WRITE")) killAtWrite_ = std::atol(kill);
}

Store::~Store() = default;

void Store::SetLockWait(std::chrono::milliseconds limit, std::function<void(int)> pause) {
  lockWait_->limit = limit;
  lockWait_->pause = std::move(pause);
  lockWaitChosen_ = true;
}

std::string Store::PathOf(const std::string& name) const { return FileIn(directory_, name); }

void Store::OpenAll(const GameConfig& config, Random& random) {
  config_ = &config;
  if (!lockWaitChosen_) lockWait_->limit = std::chrono::seconds(config.lockWaitSeconds);
  OpenSectors(random);
  OpenSimpleFiles();
  OpenColonies(config, random);
  OpenNodes();
  // Units a killed process left unfinished are finished before this one reads a record:
  // its own node's first, then any other no running process holds.
  journal_ = std::make_unique<Journal>(Journal::Open(directory_, nodeNumber_, lockWait_.get()));
  if (RollForwardJournals(directory_, lockWait_.get()) > 0) {
    LoadSectorTable();
    LoadSectorChangeFlags();
  }
}

void Store::CloseAll() {
  files_->ForEach([](DataFile& file) { file.Close(); });
  journal_.reset();
}

bool Store::OpenNodeTable() {
  if (!files_->nodes.Open()) return false;
  files_->nodes.RequireSize(std::uint64_t{kNodeRecords} * kNodeRecordSize);
  return true;
}

bool Store::IsOpen() const { return files_->sectors.IsOpen() && files_->nodes.IsOpen(); }

void Store::OpenSectors(Random& random) {
  DataFile& file = files_->sectors;
  if (file.Open()) {
    ShowProgress("Opening sector file.");
    file.RequireSize(std::uint64_t{kSectorRecords} * SectorRecord::kEncodedSize);
    LoadSectorTable();
    return;
  }
  ShowProgress("Creating sector file.");
  ShowProgress("Initializing sector array.");
  // A new map is drawn from a fresh seed: the time of day down to hundredths.
  const doorkit::DateTime now = clock_.Now();
  random.Seed(static_cast<std::uint64_t>(
      ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths));
  GenerateSectorMap(sectors_, random);
  ShowProgress("Writing sector data.");
  sectors_[0] = sectors_[1];
  std::vector<std::uint8_t> bytes(std::size_t{kSectorRecords} * SectorRecord::kEncodedSize);
  for (int n = 0; n < kSectorRecords; ++n)
    sectors_[n].Encode(std::span<std::uint8_t, SectorRecord::kEncodedSize>(
        bytes.data() + std::size_t(n) * SectorRecord::kEncodedSize, SectorRecord::kEncodedSize));
  file.Create(bytes);
  if (file.Commit()) {
    LoadSectorTable();  // another node's new map won
    return;
  }
  ForgetAllSectorsSeen(directory_);
}

void Store::LoadSectorTable() {
  constexpr std::size_t kSize = SectorRecord::kEncodedSize;
  std::vector<std::uint8_t> block(kSectorBlock * kSize);
  for (int first = 0; first < kSectorRecords; first += kSectorBlock) {
    const int count = std::min(kSectorBlock, kSectorRecords - first);
    std::span<std::uint8_t> bytes(block.data(), std::size_t(count) * kSize);
    files_->sectors.Read(std::uint64_t(first) * kSize, bytes);
    for (int i = 0; i < count; ++i) {
      SectorRecord& sector = sectors_[std::size_t(first + i)];
      sector.Decode(std::span<const std::uint8_t, kSize>(bytes.data() + std::size_t(i) * kSize,
                                                         kSize));
      SanitizeWarps(sector);
    }
  }
  sectors_[0] = sectors_[1];
}

void Store::OpenSimpleFiles() {
  OpenOrCreate(*this, files_->secmod, kSecmodSize, "Opening secmod file.",
               "Creating secmod file.", [] { return Zeros(kSecmodSize); });
  LoadSectorChangeFlags();

  constexpr std::size_t kUserBytes = std::size_t{kPlayerRecords} * PlayerRecord::kEncodedSize;
  OpenOrCreate(*this, files_->users, kUserBytes, "Opening user file.", "Creating user file.",
               [] { return Zeros(kUserBytes); }, [this] { CreateRaces(*this, *config_); });

  OpenOrCreate(*this, files_->usersec, kUsersecSize, "Opening user sec file.",
               "Creating user sec file.", [] { return Zeros(kUsersecSize); });
  LoadPlayerSectors();

  constexpr std::size_t kDroneBytes = std::size_t{kSectorRecords} * DroneRecord::kEncodedSize;
  OpenOrCreate(*this, files_->drones, kDroneBytes, "Opening drone file.", "Creating drone file.",
               [] { return Zeros(kDroneBytes); });

  constexpr std::size_t kValueBytes =
      std::size_t{kSectorRecords} * ColonyValueRecord::kEncodedSize;
  OpenOrCreate(*this, files_->colonyValues, kValueBytes, "Opening colony-value file",
               "Creating colony-value file", [] { return Zeros(kValueBytes); });
}

void Store::OpenColonies(const GameConfig& config, Random& random) {
  constexpr std::size_t kSize = ColonyRecord::kEncodedSize;
  constexpr std::uint64_t kBytes = std::uint64_t{kSectorRecords} * kSize;
  DataFile& file = files_->colonies;
  auto opened = [&] {
    if (!file.Open()) return false;
    ShowProgress("Opening colony file.");
    file.RequireSize(kBytes);
    return true;
  };
  if (!opened()) {
    // One node creates at a time (a lock on a byte past the sector records); one that
    // waited finds the other's galaxy, map flags included.
    DataFile::RangeLock creating(files_->sectors, std::uint64_t{kSectorRecords} * SectorRecord::kEncodedSize, 1);
    if (opened()) {
      LoadSectorTable();
    } else {
      ShowProgress("Creating colony file.");
      // Everything creation needs is there before anything is written.
      const std::vector<std::string> portNames = ReadPortNames(PathOf("PORTNAME.TXT"));
      // Whatever an interrupted creation left in the map is dropped: no colony file, so
      // no port or colony anywhere, and the ports are placed anew.
      for (int n = 1; n <= kSectorCount; ++n) {
        ClearSectorFlag(n, kFlagPort);
        ClearSectorFlag(n, kFlagColony);
      }
      NewPorts ports(random);
      CreateSpecialPorts(*this, config, random, ports);
      CreateTradingPorts(*this, config, random, portNames, ports);
      file.Create(ports.bytes());
      WriteNewPortValues(ports);
      // The port flags go out in one write just before the colony file appears: a start
      // killed before it appears redoes the whole creation; none sees flags without ports.
      std::vector<std::uint8_t> map(std::size_t{kSectorCount} * SectorRecord::kEncodedSize);
      for (int n = 1; n <= kSectorCount; ++n)
        sectors_[std::size_t(n)].Encode(std::span<std::uint8_t, SectorRecord::kEncodedSize>(
            map.data() + std::size_t(n - 1) * SectorRecord::kEncodedSize,
            SectorRecord::kEncodedSize));
      files_->sectors.Write(SectorRecord::kEncodedSize, map);
      file.Commit();
    }
  }

  // The news file is opened and created without a progress line.
  OpenOrCreate(*this, files_->playerNews, PlayerNewsRecord::kEncodedSize, nullptr, nullptr, [] {
    PlayerNewsRecord header;
    header.recipient = kPlayerCount + 1;
    header.text.set("Player news file.");
    std::vector<std::uint8_t> bytes(PlayerNewsRecord::kEncodedSize);
    header.Encode(std::span<std::uint8_t, PlayerNewsRecord::kEncodedSize>(bytes));
    return bytes;
  });
}

void Store::WriteNewPortValues(const NewPorts& ports) {
  // Read whole, patched and written whole: two system calls instead of one per port, with
  // every other record left as it was.
  constexpr std::size_t kValueSize = ColonyValueRecord::kEncodedSize;
  std::vector<std::uint8_t> values(std::size_t{kSectorRecords} * kValueSize);
  files_->colonyValues.Read(0, values);
  for (int n : ports.sectors())
    ValueOf(ports.Record(n))
        .Encode(std::span<std::uint8_t, kValueSize>(values.data() + std::size_t(n) * kValueSize,
                                                    kValueSize));
  files_->colonyValues.Write(0, values);
}

void Store::OpenNodes() {
  constexpr std::size_t kBytes = kNodeRecords * kNodeRecordSize;
  OpenOrCreate(*this, files_->nodes, kBytes, "Opening multinode data file",
               "Creating multinode data file", [] { return Zeros(kBytes); });
}

}  // namespace store
