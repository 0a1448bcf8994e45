// DAILY.VTL, little-endian, one record of kSize bytes (see docs/file-formats.md).
#include "maintenance/daily_run_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "store/coding.h"
#include "store/records.h"
#include "store/store.h"

namespace maintenance {
namespace {

constexpr std::int16_t kVersion = 1;
// The fields follow each other without gaps. A time takes six shorts, so 4 + 12 = 16 and 16 + 12 =
// 28; a total takes 16 bytes, so 34 + 16 = 50 and 50 + 16 = 66.
constexpr std::size_t kStage = 2;
constexpr std::size_t kDayStarted = 4;
constexpr std::size_t kLastFinished = 16;
constexpr std::size_t kSectorCount = 28;
constexpr std::size_t kDrones = 30;
constexpr std::size_t kNewsLines = 32;
constexpr std::size_t kTotalColonists = 34;
constexpr std::size_t kTotalAttraction = 50;
constexpr std::size_t kSectors = 66;
// The item, the length and the record's bytes lie together at the end, behind the full room for
// the sector list, so SaveStep can replace the three with one write and leave the rest alone.
constexpr std::size_t kItem = kSectors + 2 * store::kSectorCount;
constexpr std::size_t kImageLength = kItem + 8;
constexpr std::size_t kImageSize = std::max(store::PlayerRecord::kEncodedSize, store::ColonyRecord::kEncodedSize);
constexpr std::size_t kBefore = kImageLength + 2;
constexpr std::size_t kSize = kBefore + kImageSize;
static_assert(kSize == 5029);

void PutTime(std::span<std::uint8_t> out, std::size_t at, const doorkit::DateTime& t) {
  const int parts[] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
  for (std::size_t i = 0; i < 6; ++i) store::PutShort(out, at + 2 * i, static_cast<std::int16_t>(parts[i]));
}

doorkit::DateTime GetTime(std::span<const std::uint8_t> in, std::size_t at) {
  doorkit::DateTime t;
  int* parts[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
  for (std::size_t i = 0; i < 6; ++i) *parts[i] = store::GetShort(in, at + 2 * i);
  return t;
}

// The machine's own long double (x87 extended on x86-64): the totals come back exactly
// as the run worked them out.
void PutTotal(std::span<std::uint8_t> out, std::size_t at, long double value) {
  // Zeroed first, so the bytes past the end of a long double shorter than 16 bytes are written as
  // 0.
  std::array<std::uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), &value, std::min(sizeof value, bytes.size()));
  store::PutBytes(out, at, bytes);
}

long double GetTotal(std::span<const std::uint8_t> in, std::size_t at) {
  std::array<std::uint8_t, 16> bytes{};
  store::GetBytes(in, at, bytes);
  long double value = 0;
  std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
  return value;
}

}  // namespace

// A new file is all zeros. Its version 0 is not kVersion, so Decode finds no day under way, and
// the zero year says that no day is done yet.
DailyRunFile::DailyRunFile(store::Store& s)
    : file_(s.PathOf(kDailyRunFile), s.PathOf(std::string(kDailyRunFile) + ".NEW")) {
  if (!file_.Open()) {
    file_.Create(std::vector<std::uint8_t>(kSize, 0));
    file_.Commit();
  }
  std::vector<std::uint8_t> bytes(kSize, 0);
  // A file shorter than one record is not read at all; the zeros decode like a new file.
  if (file_.Size() >= kSize) file_.Read(0, bytes);
  Decode(bytes);
}

// The order matters because each check may return early. The times are taken before the version is
// checked, and the stage stays kNone until the sector list and the totals have passed. Sectors
// already listed when a total is refused do no harm, as RunDay begins a fresh state at kNone.
void DailyRunFile::Decode(std::span<const std::uint8_t> in) {
  state_ = DailyRunState{};
  state_.lastFinished = GetTime(in, kLastFinished);
  state_.dayStarted = GetTime(in, kDayStarted);
  const int stage = store::GetShort(in, kStage);
  // A record from another version, or bytes that make no sense, leave no day under way.
  if (store::GetShort(in, 0) != kVersion || stage < 0 || stage > static_cast<int>(Stage::kLast)) return;
  const int count = store::GetShort(in, kSectorCount);
  if (count < 0 || count > store::kSectorCount) return;
  for (int i = 0; i < count; ++i) {
    const int n = store::GetShort(in, kSectors + 2 * std::size_t(i));
    // A number out of range is dropped, so the list can end up shorter than `count`; the limit for
    // the item below goes by the list.
    if (n >= 1 && n <= store::kSectorCount) state_.sectors.push_back(n);
  }
  const long double colonists = GetTotal(in, kTotalColonists);
  const long double attraction = GetTotal(in, kTotalAttraction);
  // Totals no run could have worked out would settle colonists by nonsense.
  if (!std::isfinite(colonists) || !std::isfinite(attraction) || colonists < 0 || attraction < 0) return;
  state_.stage = static_cast<Stage>(stage);
  state_.drones = store::GetShort(in, kDrones);
  state_.newsLines = store::GetShort(in, kNewsLines);
  state_.totalColonists = colonists;
  state_.totalAttraction = attraction;
  const auto item = store::GetComp(in, kItem);
  // Read as unsigned, so a negative length becomes too large and is refused: -1 turns into 65535.
  const std::size_t length = static_cast<std::uint16_t>(store::GetShort(in, kImageLength));
  // The item is a player number among the users and a count of finished colonies later on, so its
  // limit depends on the stage.
  const store::Comp most = state_.stage == Stage::kUsers ? store::kPlayerCount : store::Comp(state_.sectors.size());
  // Only the item and its bytes are given up here; the day goes on in its stage with item 0.
  if (item < 1 || item > most || length > kImageSize) return;
  state_.item = static_cast<int>(item);
  before_.assign(in.begin() + kBefore, in.begin() + std::ptrdiff_t(kBefore + length));
}

void DailyRunFile::Save() {
  std::vector<std::uint8_t> bytes(kSize, 0);
  const std::span<std::uint8_t> out(bytes);
  store::PutShort(out, 0, kVersion);
  store::PutShort(out, kStage, static_cast<std::int16_t>(state_.stage));
  PutTime(out, kDayStarted, state_.dayStarted);
  PutTime(out, kLastFinished, state_.lastFinished);
  store::PutShort(out, kSectorCount, static_cast<std::int16_t>(state_.sectors.size()));
  store::PutShort(out, kDrones, static_cast<std::int16_t>(state_.drones));
  store::PutShort(out, kNewsLines, static_cast<std::int16_t>(state_.newsLines));
  PutTotal(out, kTotalColonists, state_.totalColonists);
  PutTotal(out, kTotalAttraction, state_.totalAttraction);
  for (std::size_t i = 0; i < state_.sectors.size(); ++i)
    store::PutShort(out, kSectors + 2 * i, static_cast<std::int16_t>(state_.sectors[i]));
  store::PutComp(out, kItem, state_.item);
  // With no item in hand the bytes of the last one, which before_ may still hold, are left out and
  // the length is 0.
  const std::size_t length = state_.item > 0 ? before_.size() : 0;
  store::PutShort(out, kImageLength, static_cast<std::int16_t>(length));
  std::copy_n(before_.begin(), length, bytes.begin() + kBefore);
  file_.Write(0, bytes);
}

void DailyRunFile::SaveStep(int item, std::span<const std::uint8_t> before) {
  state_.item = item;
  before_.assign(before.begin(), before.end());
  // Only as many bytes as the record has: one short write before each of a day's records.
  step_.resize(kBefore - kItem + before.size());
  // Offsets in step_ count from kItem: the item is at 0, the length at 8 and the record's bytes at
  // 10. `before` must fit in kImageSize, or Decode will refuse the step.
  const std::span<std::uint8_t> out(step_);
  store::PutComp(out, 0, item);
  store::PutShort(out, kImageLength - kItem, static_cast<std::int16_t>(before.size()));
  std::copy(before.begin(), before.end(), step_.begin() + (kBefore - kItem));
  file_.Write(kItem, step_);
}

// Writes ten bytes, the count and a length of 0, through the store's unit, so the count belongs
// with the colony records of the same batch. After 40 colonies the item is 40, and a resumed run
// finds no bytes to compare.
void DailyRunFile::SaveColoniesDone(store::Store& s, int done) {
  state_.item = done;
  before_.clear();
  step_.assign(kBefore - kItem, 0);  // no bytes before: a count needs none
  store::PutComp(step_, 0, done);
  s.WriteWithUnit(file_, kItem, step_);
}

// Both ends are given for both ranges, so a different length counts as a difference too.
bool DailyRunFile::StepWritten(std::span<const std::uint8_t> onDisk) const {
  return !std::equal(onDisk.begin(), onDisk.end(), before_.begin(), before_.end());
}

}  // namespace maintenance
