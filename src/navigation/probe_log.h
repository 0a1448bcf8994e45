#pragma once
// The probe log: the last 25 distinct findings of this visit's probes, oldest first.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace visit {
struct Game;
}

namespace navigation {

inline constexpr std::size_t kProbeLogTextLength = 60;

struct ProbeLogEntry {
  int sector = 0;
  std::string text;
};
// Kept by the visit; never written to disk.
struct ProbeLog {
  std::array<ProbeLogEntry, 25> entries{};
};

// Cut to 60 characters; a finding already logged for the sector is not logged again.
// When the log is full the oldest entry makes room.
void AddProbeLog(visit::Game& g, int sector, std::string_view text);

}  // namespace navigation
