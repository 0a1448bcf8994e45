/*
 * Turns stored numbers into display text, answering a number outside its range with the number
 * itself, so a damaged record can still be listed.
 */
#include "admin/game_names.h"

#include <array>

#include "admin/display_text.h"
#include "store/device_catalog.h"

namespace admin {

std::string DeviceName(int kind) {
  if (kind < 0 || kind > store::kKindCount) return "kind " + std::to_string(kind);
  return std::string(store::Kind(kind).name);
}

std::string DroneProgramName(int program) {
  static constexpr std::array<std::string_view, 5> kPrograms = {
      "Defensive", "Hostile", "Charge Toll", "Guard Planet", "Guard Planet/Port"};
  if (program < 1 || program > 5) return "program " + std::to_string(program);
  // Programs count from 1, the array from 0: program 3 reads index 2, "Charge Toll".
  return std::string(kPrograms[std::size_t(program - 1)]);
}

std::string OwnerName(const Snapshot& s, int owner) {
  if (owner == 0) return "nobody";
  // Must come before the lookups below, which use the owner as a player number.
  if (owner < 0 || owner > store::kPlayerCount) return "player " + std::to_string(owner) + " (outside)";
  if (!s.PlayerExists(owner)) return "player " + std::to_string(owner) + " (free)";
  return DisplayName(s.players[std::size_t(owner)].alias.str());
}

}  // namespace admin
