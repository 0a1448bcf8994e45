#pragma once
// The probe log: the last 25 distinct findings of this visit's probes, oldest first.
#include <cstddef>
#include <string_view>

struct Game;

namespace navigation {

inline constexpr std::size_t kProbeLogTextLength = 60;

// Cut to 60 characters; a finding already logged for the sector is not logged again.
// When the log is full the oldest entry makes room.
void AddProbeLog(Game& g, int sector, std::string_view text);

}  // namespace navigation
