// The two tables every node holds in memory, the sector map and the player positions,
// and how nodes tell each other to re-read them: per-node bits in SECMOD.VTL and the
// empty marker files SMCHG<n>.VTL and USCHG<n>.VTL. Sector markers are looked at once
// per clock second, position markers at every look outside a batch.
#include <array>
#include <string>

#include "doorkit/clock.h"
#include "store/coding.h"
#include "store/store.h"
#include "store/store_files.h"
#include "store/store_unit.h"

namespace store {
namespace {
constexpr std::uint8_t kAllNodes = 0xFF;

std::string MarkerName(const char* prefix, int node) {
  return std::string(prefix) + std::to_string(node) + ".VTL";
}

bool ValidFlag(int flag) { return flag >= 1 && flag <= 16; }

}  // namespace

bool Store::SecondChanged(int& lastSecond) {
  const int second = clock_.Now().second;
  if (second == lastSecond) return false;
  lastSecond = second;
  return true;
}

// ---- sectors ----

bool Store::SectorHas(int n, int flag) {
  return ValidFlag(flag) && (Sector(n).contents & FlagBit(flag)) != 0;
}

void Store::SetSectorFlag(int n, int flag) {
  if (ValidFlag(flag)) Sector(n).contents = static_cast<std::int16_t>(Sector(n).contents | FlagBit(flag));
}

void Store::ClearSectorFlag(int n, int flag) {
  if (ValidFlag(flag))
    Sector(n).contents = static_cast<std::int16_t>(Sector(n).contents & ~FlagBit(flag));
}

void Store::LoadSectorChangeFlags() {
  files_->secmod.Read(0, sectorChangeFlags_);
}

void Store::PollSectorChanges() {
  if (!SecondChanged(lastSectorPollSecond_)) return;
  if (TakeMarker(PathOf(MarkerName("SMCHG", nodeNumber_)))) LoadSectorChangeFlags();
}

std::uint8_t Store::OtherNodes() const {
  std::uint8_t nodes = 0;
  for (int node = 1; node <= maxNodes_; ++node)
    if (node != nodeNumber_) nodes = static_cast<std::uint8_t>(nodes | (1u << (node - 1)));
  return nodes;
}

void Store::SignalSectorChange(std::uint8_t nodes) {
  nodes &= OtherNodes();
  for (int node = 1; node <= maxNodes_; ++node)
    if ((nodes & (1u << (node - 1))) != 0) TouchMarker(PathOf(MarkerName("SMCHG", node)), true);
}

std::uint8_t Store::ChangeSectorFlagByte(int n, std::uint8_t (*change)(std::uint8_t, std::uint8_t)) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  DataFile::RangeLock lock(files_->secmod, i, 1);
  std::array<std::uint8_t, 1> byte;
  files_->secmod.Read(i, byte);
  const std::uint8_t before = byte[0];
  byte[0] = change(before, static_cast<std::uint8_t>(nodeBit_));
  if (byte[0] != before) files_->secmod.Write(i, byte);
  sectorChangeFlags_[i] = byte[0];
  return before;
}

void Store::RefreshSector(int n) {
  if (Index(n) == 0) return;
  if (!batchSectors) PollSectorChanges();
  const std::size_t i = static_cast<std::size_t>(n - 1);
  if ((sectorChangeFlags_[i] & nodeBit_) == 0) return;
  // The bit is cleared before the record is read: a write landing in between sets it
  // again (and signals), so this copy can never stay stale unnoticed. Clearing our own
  // bit makes no other copy stale, so it signals nobody.
  ChangeSectorFlagByte(n, [](std::uint8_t flags, std::uint8_t own) {
    return static_cast<std::uint8_t>(flags & ~own);
  });
  std::array<std::uint8_t, SectorRecord::kEncodedSize> bytes;
  files_->sectors.Read(std::uint64_t(n) * SectorRecord::kEncodedSize, bytes);
  sectors_[std::size_t(n)].Decode(bytes);
  SanitizeWarps(sectors_[std::size_t(n)]);
}

void Store::WriteSector(int n) {
  if (Index(n) == 0) return;
  PollSectorChanges();
  std::array<std::uint8_t, SectorRecord::kEncodedSize> bytes;
  sectors_[std::size_t(n)].Encode(bytes);
  files_->sectors.Write(std::uint64_t(n) * SectorRecord::kEncodedSize, bytes);
  MarkSectorChanged(n);
}

void Store::MarkSectorChanged(int n) {
  const std::uint8_t before =
      ChangeSectorFlagByte(n, [](std::uint8_t, std::uint8_t) { return kAllNodes; });
  // A node whose bit was already set either has it in memory or has its marker waiting.
  SignalSectorChange(static_cast<std::uint8_t>(~before));
}

// ---- player positions ----

void Store::LoadPlayerSectors() {
  std::array<std::uint8_t, kUsersecSize> bytes;
  files_->usersec.Read(0, bytes);
  for (std::size_t i = 0; i < playerSectors_.size(); ++i)
    playerSectors_[i] = GetShort(bytes, 2 * i);
}

void Store::PollUserSectorChanges() {
  if (TakeMarker(PathOf(MarkerName("USCHG", nodeNumber_)))) LoadPlayerSectors();
}

void Store::SignalUserSectorChange() {
  for (int node = 1; node <= maxNodes_; ++node)
    if (node != nodeNumber_) TouchMarker(PathOf(MarkerName("USCHG", node)), false);
}

int Store::PlayerSector(int n) {
  if (n < 1 || n > kPlayerCount) return 0;
  if (!batchPlayerSectors) PollUserSectorChanges();
  const int sector = playerSectors_[std::size_t(n - 1)];
  return sector >= 0 && sector <= kSectorCount ? sector : 0;
}

void Store::SetPlayerSector(int n, int sector) {
  if (n < 1 || n > kPlayerCount || sector < 0 || sector > kSectorCount) return;
  const std::uint64_t offset = std::uint64_t(n - 1) * 2;
  std::array<std::uint8_t, 2> bytes;
  if (unit_->depth > 0) {
    // Part of a unit (the tow): written with it, the other nodes told after.
    unit_->Lock(files_->usersec, offset, bytes.size());
    unit_->Read(files_->usersec, offset, bytes);
    playerSectors_[std::size_t(n - 1)] = static_cast<std::int16_t>(sector);
    if (GetShort(bytes, 0) == sector) return;
    std::array<std::uint8_t, 2> after;
    PutShort(after, 0, static_cast<std::int16_t>(sector));
    unit_->Stage(files_->usersec, offset, bytes, after);
    unit_->positionsMoved = true;
    return;
  }
  {
    DataFile::RangeLock lock(files_->usersec, offset, bytes.size());
    files_->usersec.Read(offset, bytes);
    playerSectors_[std::size_t(n - 1)] = static_cast<std::int16_t>(sector);
    if (GetShort(bytes, 0) == sector) return;
    PutShort(bytes, 0, static_cast<std::int16_t>(sector));
    files_->usersec.Write(offset, bytes);
  }
  SignalUserSectorChange();
}

void Store::LoadCurrentSector() { currentSector = static_cast<std::int16_t>(PlayerSector(currentPlayer)); }

void Store::SaveCurrentSector() { SetPlayerSector(currentPlayer, currentSector); }

}  // namespace store
