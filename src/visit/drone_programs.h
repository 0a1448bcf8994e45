#pragma once
// The drone programs: what a drone does when other players come by.
#include <string_view>

namespace visit {

inline constexpr int kDefensive = 1;
inline constexpr int kHostile = 2;
inline constexpr int kChargeToll = 3;
inline constexpr int kGuardPlanet = 4;
inline constexpr int kGuardPlanetPort = 5;
inline constexpr int kProgramCount = 5;

// The name players see; empty for a number no program has.
std::string_view ProgramName(int program);

}  // namespace visit
