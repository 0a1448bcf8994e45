// The Move command: one warp out of the current sector, paid in energy, announced to the
// players in the old and the new sector.
#include "navigation/movement.h"

#include <string>

#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "drones/drone_encounters.h"
#include "store/sectors_seen.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/sector_batch.h"
#include "visit/ship_stats.h"

namespace navigation {
namespace {
using visit::kAnswerColor;
using visit::Refuse;
constexpr std::uint8_t kPromptColor = 2;


bool WarpLeadsTo(const store::SectorRecord& sector, int target) {
  for (std::int16_t warp : sector.warps)
    if (warp != 0 && warp == target) return true;
  return false;
}

std::string WarpList(const store::SectorRecord& sector) {
  std::string list;
  for (std::int16_t warp : sector.warps)
    if (warp != 0) list += std::to_string(warp) + ", ";
  if (list.size() > 2) list.resize(list.size() - 2);
  return list;
}

// Tells the other players in the two sectors, on every node they are on. Sent after the
// move is saved, so a node that looks at the positions already sees the mover arrived.
void SendMoveNotices(visit::Game& g, int oldSector, int newSector) {
  store::Store& store = g.store;
  const std::string alias = doorkit::ProperName(store.player.alias.str());
  const comms::NodeTable nodes = comms::ReadNodeTable(store);
  visit::PlayerSectorBatch batch(store);
  for (int p = 1; p <= store::kHumanPlayerCount; ++p) {
    if (p == store.currentPlayer) continue;
    const int sector = store.PlayerSector(p);
    if (sector == newSector)
      comms::SendToPlayer(store, nodes, p, alias + " has just enetered the sector.");
    if (sector == oldSector)
      comms::SendToPlayer(store, nodes, p, alias + " has just left the sector.");
  }
}
}  // namespace

void MoveCommand(visit::Game& g) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Move>");
  door.SetColor(kPromptColor);
  door.WriteLine("");

  store.RefreshSector(store.currentSector);
  door.WriteLine("Warps lead to: " + WarpList(store.Sector(store.currentSector)));
  door.SetColor(kPromptColor);
  door.WriteText("Move to what sector ? ");
  door.SetColor(kAnswerColor);
  const std::string answer = door.ReadLine();
  door.SetColor(door.DefaultColor());
  const std::int32_t target = doorkit::ParseNumber(answer);
  if (target < 1 || target > store::kSectorCount) {
    Refuse(door, "<Abort>");
    return;
  }

  store.LoadCurrentPlayer();
  if (visit::ShipCapability(store, 0, store.player, visit::kCodeThrust) == 0) {
    Refuse(door, "You have no functional engines!");
    return;
  }
  const store::Comp cost = visit::MoveCost(store.player);
  if (store.player.energy < cost) {
    Refuse(door, "You don't have enough energy remaining!");
    return;
  }
  if (!WarpLeadsTo(store.Sector(store.currentSector), target)) {
    Refuse(door, "<Invalid>");
    return;
  }
  if (!drones::MayEnterSector(g, target)) return;

  // A fight with a drone on the way in may have spent the energy the move needs; the
  // ship then stays rather than flying on credit.
  const bool paid = store.UpdateCurrentPlayer([cost](store::PlayerRecord& p) {
    if (p.energy < cost) return false;
    p.energy -= cost;
    return true;
  });
  if (!paid) {
    Refuse(door, "You don't have enough energy remaining!");
    return;
  }
  const int oldSector = store.currentSector;
  store.currentSector = static_cast<std::int16_t>(target);
  store.SaveCurrentSector();
  store::NoteSectorVisited(store);
  SendMoveNotices(g, oldSector, target);
}

}  // namespace navigation
