// Forcing a landing on somebody else's planet or port, and conquering one left defenceless.
#include "combat/attack_commands.h"
#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/news_writers.h"
#include "visit/numbers.h"
#include "visit/status_tests.h"

namespace combat {
namespace {

// Turns the stored "VEGA PRIME" into "Vega Prime" for the news.
std::string ColonyName(const store::ColonyRecord& colony) {
  return doorkit::ProperName(colony.name.str());
}

}  // namespace

void ForceLanding(visit::Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store.LoadCurrentPlayer();
  if (!visit::IsCrippled(store.player) && DefenselessPlanetDialog(g, sector)) return;
  door.SetColor(visit::kRefusalColor);
  door.WriteLine("Planetary ground control refuses landing permission.");
  if (visit::AskUpper(door, "Attempt a force landing (Y/N) ? ", visit::kRefusalColor) != "Y") return;
  Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  Exchange exchange;
  store::ColonyRecord colony;
  // Conquered by this player on another node meanwhile: nothing left to attack.
  if (!exchange.Strike(
          g, volley, store::kPlacePlanet,
          [&](const auto& change) { return store.UpdateColony(sector, change); },
          [&](const store::ColonyRecord& rec) { return rec.owner != store.currentPlayer; }, colony, [&] {
            const int owner = colony.owner;
            news::LogNews(store, store.player,
                          "attacked planet: " + ColonyName(colony) + ", belonging to " + store.PlayerName(owner));
            news::AddPlayerNews(store, owner,
                                AliasOf(store.player) + " attacked your planet: " + ColonyName(colony) +
                                    " in sector " + visit::FormatNumber(sector));
          }))
    return;
  exchange.Show(g, "Enemy is retaliating!");

  if (DestroyedInRetaliation(g, visit::IsColonyDefenseless(colony))) return;
  if (!visit::IsCrippled(store.player)) DefenselessPlanetDialog(g, sector);
}

bool DefenselessPlanetDialog(visit::Game& g, int sector) {
  store::Store& store = g.store;
  store::ColonyRecord colony;
  store.ReadColony(sector, colony);
  if (!visit::IsColonyDefenseless(colony)) return false;
  g.door.WriteLine("");
  if (visit::AskUpper(g.door, "Planet is defenseless. Attempt a raid (Y/N) ? ", 3) == "Y") {
    // Its owner may have armed it, or somebody else taken it, while the caller answered.
    // The planet, its value and the news of it are one unit.
    const bool conquered = store.Unit([&] {
      int oldOwner = 0;
      if (!store.UpdateColony(sector, [&](store::ColonyRecord& rec) {
            if (rec.owner == store.currentPlayer || !visit::IsColonyDefenseless(rec)) return false;
            oldOwner = rec.owner;
            colony = rec;
            // Stocks, devices and torpedoes pass to the new owner with it.
            rec.owner = store.currentPlayer;
            return true;
          }))
        return false;
      news::LogNews(store, store.player, "successfully conquered the planet!");
      news::AddPlayerNews(store, oldOwner, AliasOf(store.player) + " captured planet: " + ColonyName(colony));
      return true;
    });
    if (!conquered) {
      visit::Refuse(g.door, "The planet is no longer defenseless!");
      return true;
    }
    visit::Refuse(g.door, "Raid successful! The planet is now yours!");
  }
  return true;
}

}  // namespace combat
