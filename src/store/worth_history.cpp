/*
 * Packs the daily worths into a fixed binary layout, unpacks them again, and keeps them in one
 * file of the given directory. The header holds the run count and the number of days; equal-sized
 * day blocks follow, oldest first. Reading goes from file to bytes to WorthHistory, and writing
 * takes the same path back. AddWorthDay changes memory only, so a new day lasts only once
 * WriteWorthHistory has run.
 */
#include "store/worth_history.h"

#include <algorithm>

#include "store/coding.h"
#include "store/data_file.h"

namespace store {

namespace {

// Six 16-bit date fields from offset 4 end exactly at 16, where the worths begin.
constexpr std::size_t kWhenOffset = 4;
// Each worth takes 8 bytes, so a 2048-byte day has room for (2048 - 16) / 8 = 254 players;
// kPlayerCount must stay within that.
constexpr std::size_t kWorthOffset = 16;

std::int32_t GetInt(std::span<const std::uint8_t> in, std::size_t at) {
  // The low half passes through uint16 first; a negative short such as 0x9C40 would otherwise
  // spread its sign over the high half.
  return static_cast<std::int32_t>(static_cast<std::uint16_t>(GetShort(in, at)) |
                                   static_cast<std::uint32_t>(static_cast<std::uint16_t>(GetShort(in, at + 2))) << 16);
}

void PutInt(std::span<std::uint8_t> out, std::size_t at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  PutShort(out, at, static_cast<std::int16_t>(bits & 0xFFFF));
  PutShort(out, at + 2, static_cast<std::int16_t>(bits >> 16));
}

std::string PathIn(const std::string& directory, const std::string& name) { return directory + "/" + name; }

}  // namespace

std::vector<std::uint8_t> EncodeWorthHistory(const WorthHistory& history) {
  // The vector starts zeroed, so header bytes 8 to 15 and the unused end of each day are written
  // as zeros.
  std::vector<std::uint8_t> bytes(kWorthHeaderSize + history.days.size() * kWorthDaySize);
  const std::span<std::uint8_t> all(bytes);
  PutInt(all, 0, history.day);
  PutInt(all, 4, static_cast<std::int32_t>(history.days.size()));
  for (std::size_t k = 0; k < history.days.size(); ++k) {
    const WorthDay& d = history.days[k];
    const std::span<std::uint8_t> out = all.subspan(kWorthHeaderSize + k * kWorthDaySize, kWorthDaySize);
    PutInt(out, 0, d.day);
    const int when[6] = {d.when.year, d.when.month, d.when.day, d.when.hour, d.when.minute, d.when.second};
    for (std::size_t i = 0; i < 6; ++i) PutShort(out, kWhenOffset + 2 * i, static_cast<std::int16_t>(when[i]));
    for (int n = 1; n <= kPlayerCount; ++n)
      PutComp(out, kWorthOffset + 8 * static_cast<std::size_t>(n - 1), d.worth[static_cast<std::size_t>(n)]);
  }
  return bytes;
}

WorthHistory DecodeWorthHistory(std::span<const std::uint8_t> bytes) {
  WorthHistory history;
  if (bytes.size() < kWorthHeaderSize) return history;
  history.day = std::max(0, GetInt(bytes, 0));
  // The stored count is held to 0..90 before it drives the loop.
  const std::size_t kept = static_cast<std::size_t>(std::clamp(GetInt(bytes, 4), 0, kWorthHistoryDays));
  for (std::size_t k = 0; k < kept; ++k) {
    const std::size_t at = kWorthHeaderSize + k * kWorthDaySize;
    // A day cut short ends the reading, and the whole ones before it stay. With a count of 3 in
    // 5000 bytes, the third day would end at 6160, so two are kept.
    if (at + kWorthDaySize > bytes.size()) break;
    const std::span<const std::uint8_t> in = bytes.subspan(at, kWorthDaySize);
    WorthDay d;
    d.day = GetInt(in, 0);
    d.when.year = GetShort(in, kWhenOffset);
    d.when.month = std::clamp<int>(GetShort(in, kWhenOffset + 2), 1, 12);
    d.when.day = std::clamp<int>(GetShort(in, kWhenOffset + 4), 1, 31);
    d.when.hour = std::clamp<int>(GetShort(in, kWhenOffset + 6), 0, 23);
    d.when.minute = std::clamp<int>(GetShort(in, kWhenOffset + 8), 0, 59);
    d.when.second = std::clamp<int>(GetShort(in, kWhenOffset + 10), 0, 59);
    for (int n = 1; n <= kPlayerCount; ++n)
      d.worth[static_cast<std::size_t>(n)] = GetComp(in, kWorthOffset + 8 * static_cast<std::size_t>(n - 1));
    history.days.push_back(d);
  }
  return history;
}

void AddWorthDay(WorthHistory& history, const doorkit::DateTime& when, const Worths& worth) {
  // The number goes on counting after old days are dropped, so it is not the size of the list.
  history.day += 1;
  history.days.push_back({history.day, when, worth});
  // Keeps the last 90: a 91st day pushes out the first, and a longer list shrinks to 90 at once.
  if (history.days.size() > static_cast<std::size_t>(kWorthHistoryDays))
    history.days.erase(history.days.begin(),
                       history.days.end() - static_cast<std::ptrdiff_t>(kWorthHistoryDays));
}

WorthHistory ReadWorthHistory(const std::string& directory) {
  DataFile file(PathIn(directory, kWorthHistoryFile), "");
  if (!file.OpenForReading()) return {};
  // Reads at most 16 + 90 * 2048 = 184336 bytes, however long the file is.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(
      std::min<std::uint64_t>(file.Size(), kWorthHeaderSize + kWorthHistoryDays * kWorthDaySize)));
  file.Read(0, bytes);
  return DecodeWorthHistory(bytes);
}

void WriteWorthHistory(const std::string& directory, int node, const WorthHistory& history) {
  // The node number in the name keeps two nodes from building their new files in the same place.
  DataFile file(PathIn(directory, kWorthHistoryFile),
                PathIn(directory, std::string(kWorthHistoryFile) + ".NEW" + std::to_string(node)));
  file.Create(EncodeWorthHistory(history));
  file.CommitReplacing();
}

}  // namespace store
