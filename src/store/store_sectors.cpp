// The two tables every node holds in memory, the sector map and the player positions,
// and how nodes tell each other to re-read them: per-node bits in SECMOD.VTL and the
// empty marker files SMCHG<n>.VTL and USCHG<n>.VTL, looked at once per clock second.
#include <array>
#include <string>

#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "store/coding.h"
#include "store/store.h"
#include "store/store_files.h"

namespace store {
namespace {
constexpr std::uint8_t kAllNodes = 0xFF;

std::string MarkerName(const char* prefix, int node) {
  return std::string(prefix) + std::to_string(node) + ".VTL";
}

bool ValidFlag(int flag) { return flag >= 1 && flag <= 16; }

std::int16_t FlagBit(int flag) { return static_cast<std::int16_t>(1u << (flag - 1)); }
}  // namespace

bool Store::SecondChanged(int& lastSecond) {
  const int second = door_.clock().Now().second;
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

void Store::SignalSectorChange() {
  if (sectorSignalsHeld_) {
    sectorSignalPending_ = true;
    return;
  }
  for (int node = 1; node <= maxNodes_; ++node)
    if (node != nodeNumber_) TouchMarker(PathOf(MarkerName("SMCHG", node)), true);
}

void Store::HoldSectorSignals() { sectorSignalsHeld_ = true; }

void Store::ReleaseSectorSignals() {
  sectorSignalsHeld_ = false;
  if (sectorSignalPending_) {
    sectorSignalPending_ = false;
    SignalSectorChange();
  }
}

void Store::StoreSectorChangeFlag(int n) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  files_->secmod.Write(i, std::span<const std::uint8_t>(&sectorChangeFlags_[i], 1));
  SignalSectorChange();
}

void Store::RefreshSector(int n) {
  if (Index(n) == 0) return;
  if (!batchSectors) PollSectorChanges();
  const std::size_t i = static_cast<std::size_t>(n - 1);
  if ((sectorChangeFlags_[i] & nodeBit_) == 0) return;
  std::array<std::uint8_t, SectorRecord::kEncodedSize> bytes;
  files_->sectors.Read(std::uint64_t(n) * SectorRecord::kEncodedSize, bytes);
  sectors_[std::size_t(n)].Decode(bytes);
  SanitizeWarps(sectors_[std::size_t(n)]);
  // Clear only this node's bit, against the byte as it is on disk now, so bits other
  // nodes set since our last poll survive.
  std::array<std::uint8_t, 1> current;
  files_->secmod.Read(i, current);
  sectorChangeFlags_[i] = static_cast<std::uint8_t>(current[0] & ~nodeBit_);
  StoreSectorChangeFlag(n);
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
  sectorChangeFlags_[std::size_t(n - 1)] = kAllNodes;
  StoreSectorChangeFlag(n);
}

// ---- player positions ----

void Store::LoadPlayerSectors() {
  std::array<std::uint8_t, kUsersecSize> bytes;
  files_->usersec.Read(0, bytes);
  for (std::size_t i = 0; i < playerSectors_.size(); ++i)
    playerSectors_[i] = GetShort(bytes, 2 * i);
}

void Store::PollUserSectorChanges() {
  if (!SecondChanged(lastUserPollSecond_)) return;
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
  PollUserSectorChanges();
  std::int16_t& entry = playerSectors_[std::size_t(n - 1)];
  if (entry == sector) return;
  entry = static_cast<std::int16_t>(sector);
  std::array<std::uint8_t, 2> bytes;
  PutShort(bytes, 0, entry);
  files_->usersec.Write(std::uint64_t(n - 1) * 2, bytes);
  SignalUserSectorChange();
}

void Store::LoadCurrentSector() { currentSector = static_cast<std::int16_t>(PlayerSector(currentPlayer)); }

void Store::SaveCurrentSector() { SetPlayerSector(currentPlayer, currentSector); }

}  // namespace store
