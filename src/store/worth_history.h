#pragma once
// Every captain's worth at each daily run, for the chart on the scoreboard. WORTH.VTL
// keeps the newest days only, so it never grows past a few hundred kilobytes.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "doorkit/clock.h"
#include "store/comp.h"
#include "store/records.h"

namespace store {

inline constexpr const char* kWorthHistoryFile = "WORTH.VTL";
inline constexpr int kWorthHistoryDays = 90;
inline constexpr std::size_t kWorthHeaderSize = 16;
inline constexpr std::size_t kWorthDaySize = 2048;

using Worths = std::array<Comp, kPlayerCount + 1>;  // [n] is player n; [0] unused

struct WorthDay {
  int day = 0;  // the game's day: the daily run's number
  doorkit::DateTime when;  // when that run ran
  Worths worth{};  // 0: no ship then
};

struct WorthHistory {
  int day = 0;  // daily runs so far; 0 before the first
  std::vector<WorthDay> days;  // oldest first, at most kWorthHistoryDays
};

std::vector<std::uint8_t> EncodeWorthHistory(const WorthHistory& history);
// Bytes that are no whole history (cut short, numbers out of range) read as far as
// they make sense.
WorthHistory DecodeWorthHistory(std::span<const std::uint8_t> bytes);

// The next day's worths; the oldest day goes once the history is full.
void AddWorthDay(WorthHistory& history, const doorkit::DateTime& when, const Worths& worth);

// An empty history when there is no file.
WorthHistory ReadWorthHistory(const std::string& directory);
// Replaces the file in one step (built under a name of the node's first).
void WriteWorthHistory(const std::string& directory, int node, const WorthHistory& history);

}  // namespace store
