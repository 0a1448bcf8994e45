// Forcing a landing on somebody else's planet or port, and conquering one left defenceless.
#include "combat/attack_commands.h"
#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "equipment/numbers.h"
#include "equipment/status_tests.h"
#include "news/news_log.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace combat {
namespace {

constexpr std::size_t kEnergyStock = 3;  // commodity 4

std::string ColonyName(const store::ColonyRecord& colony) {
  return doorkit::ProperName(colony.name.str());
}

}  // namespace

void ForceLanding(Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store.LoadCurrentPlayer();
  if (!equipment::IsCrippled(store.player) && DefenselessPlanetDialog(g, sector)) return;
  door.SetColor(visit::kRefusalColor);
  door.WriteLine("Planetary ground control refuses landing permission.");
  if (visit::AskUpper(door, "Attempt a force landing (Y/N) ? ", visit::kRefusalColor) != "Y") return;
  const Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  store.LoadCurrentPlayer();
  store::ColonyRecord colony;
  store.ReadColony(sector, colony);
  const int owner = colony.owner;
  news::LogNews(store, store.player,
                "attacked planet: " + ColonyName(colony) + ", belonging to " + store.PlayerName(owner));
  news::AddPlayerNews(store, owner,
                      AliasOf(store.player) + " attacked your planet: " + ColonyName(colony) +
                          " in sector " + equipment::FormatNumber(sector));
  ResolveVolley(g, colony.devices, colony.stock[kEnergyStock], store.currentPlayer, owner,
                store::kPlacePlanet, volley);
  store.WriteColony(sector, colony);
  store.SaveCurrentPlayer();

  store.ReadColony(sector, colony);
  if (ReturnFire(g, colony.devices, store::kPlacePlanet, colony.stock[kEnergyStock],
                 colony.torpedoes, colony.owner, "Enemy is retaliating!"))
    store.WriteColony(sector, colony);

  if (DestroyedInRetaliation(g, equipment::IsColonyDefenseless(colony))) return;
  if (!equipment::IsCrippled(store.player)) DefenselessPlanetDialog(g, sector);
}

bool DefenselessPlanetDialog(Game& g, int sector) {
  store::Store& store = g.store;
  store::ColonyRecord colony;
  store.ReadColony(sector, colony);
  if (!equipment::IsColonyDefenseless(colony)) return false;
  g.door.WriteLine("");
  if (visit::AskUpper(g.door, "Planet is defenseless. Attempt a raid (Y/N) ? ", 3) == "Y") {
    store.ReadColony(sector, colony);
    news::LogNews(store, store.player, "successfully conquered the planet!");
    news::AddPlayerNews(store, colony.owner,
                        AliasOf(store.player) + " captured planet: " + ColonyName(colony));
    visit::Refuse(g.door, "Raid successful! The planet is now yours!");
    // Stocks, devices and torpedoes pass to the new owner with it.
    colony.owner = store.currentPlayer;
    store.WriteColony(sector, colony);
  }
  return true;
}

}  // namespace combat
