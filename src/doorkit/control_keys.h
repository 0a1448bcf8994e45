#pragma once
// The control bytes the console and the dialogues give a meaning to.
#include <cstdint>

namespace doorkit {

inline constexpr std::uint8_t kCtrlA = 1;
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kFormFeed = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlN = 14;
inline constexpr std::uint8_t kEscape = 27;

}  // namespace doorkit
