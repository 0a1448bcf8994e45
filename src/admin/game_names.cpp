#include "admin/game_names.h"

#include <array>

#include "admin/display_text.h"

namespace admin {

std::string DeviceName(int kind) {
  // The catalog's names; a test holds them to the catalog itself.
  static constexpr std::array<std::string_view, 18> kNames = {
      "Nothing",         "Engines",      "Sensors",           "Phaser Bank",
      "Shield",          "Cargo Hold",   "Barracks",          "Reactor",
      "Port-Link",       "Sensor Beacon", "Cloaking Device",  "Armor",
      "Torpedo Tube",    "Planetary Defense", "Torpedo Factory", "Antimatter Pod",
      "Doomsday Device", "Planet Screens"};
  if (kind < 0 || kind >= static_cast<int>(kNames.size())) return "kind " + std::to_string(kind);
  return std::string(kNames[std::size_t(kind)]);
}

std::string DroneProgramName(int program) {
  static constexpr std::array<std::string_view, 5> kPrograms = {
      "Defensive", "Hostile", "Charge Toll", "Guard Planet", "Guard Planet/Port"};
  if (program < 1 || program > 5) return "program " + std::to_string(program);
  return std::string(kPrograms[std::size_t(program - 1)]);
}

std::string OwnerName(const Snapshot& s, int owner) {
  if (owner == 0) return "nobody";
  if (owner < 0 || owner > store::kPlayerCount) return "player " + std::to_string(owner) + " (outside)";
  if (!s.PlayerExists(owner)) return "player " + std::to_string(owner) + " (free)";
  return DisplayName(s.players[std::size_t(owner)].alias.str());
}

}  // namespace admin
