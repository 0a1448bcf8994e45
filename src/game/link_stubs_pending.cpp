// Stand-ins for the movement, node-table and drone functions until their own files land;
// this whole file goes when they do.
#include <array>
#include <string>

#include "comms/node_commands.h"
#include "comms/node_table.h"
#include "doorkit/door.h"
#include "drones/drone_encounters.h"
#include "game/game.h"
#include "navigation/course.h"
#include "navigation/movement.h"
#include "store/store.h"

namespace navigation {

// Reads the destination like the real move and goes there when a warp leads there.
void MoveCommand(Game& g) {
  g.door.SetColor(11);
  g.door.WriteLine("<Move>");
  g.door.SetColor(2);
  g.door.WriteText("To which sector ? ");
  g.door.SetColor(15);
  const int to = g.door.ReadWord();
  g.door.SetColor(g.door.config.defaultColor);
  for (const std::int16_t warp : g.store.Sector(g.store.currentSector).warps) {
    if (warp != 0 && warp == to) {
      g.store.currentSector = static_cast<std::int16_t>(to);
      g.store.SaveCurrentSector();
      return;
    }
  }
}

void AutopilotCommand(Game&) {}

}  // namespace navigation

namespace comms {

void SayCommand(Game&, const std::string&) {}
void YellCommand(Game&, const std::string&) {}
void NodeReport(Game&) {}

void RegisterNode(Game& g) {
  std::array<std::uint8_t, 80> bytes{};
  bytes[0] = 1;
  bytes[1] = static_cast<std::uint8_t>(g.store.currentPlayer & 0xFF);
  bytes[2] = static_cast<std::uint8_t>((g.store.currentPlayer >> 8) & 0xFF);
  g.store.WriteNodeBytes(g.store.nodeNumber(), bytes);
}

void ReleaseNode(store::Store& store) {
  const std::array<std::uint8_t, 80> bytes{};
  store.WriteNodeBytes(store.nodeNumber(), bytes);
}

bool HasNodeMessages(store::Store&, int) { return false; }
void ShowNodeMessages(Game&, int) {}

}  // namespace comms

namespace drones {

bool MayLandOrDock(Game&, int, bool) { return true; }

}  // namespace drones
