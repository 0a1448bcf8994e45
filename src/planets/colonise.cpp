/*
 * Turns the bare planet of a sector into a colony of the current player. ColonisePlanet shows the
 * productivity, names the price and asks for consent and a name, then takes the money and writes
 * the colony inside one locked sector update before opening the planet menu. NewColony only fills
 * in a record and writes nothing; storing it is left to the caller.
 */
#include "planets/colonise.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/news_writers.h"
#include "visit/numbers.h"

namespace planets {
namespace {

using doorkit::FillRight;
using visit::FormatNumber;

constexpr int kPlanetaryDefense = 13;
constexpr int kPlanetScreens = 17;

}  // namespace

void ShowPreScan(visit::Game& g, const store::ColonyRecord& rec) {
  doorkit::Door& door = g.door;
  door.SetColor(7);
  door.WriteLine("");
  door.WriteLine("Planetary Pre-Scan reports the following productivity data:");
  door.SetColor(15);
  for (int r = 1; r <= store::kCommodityCount; ++r)
    door.WriteLine(FillRight(CommodityName(r), 14, '.') + " " +
                   std::to_string(rec.production[static_cast<std::size_t>(r - 1)]) + "%");
}

// The record comes in by value and is changed only where a new colony needs it, so what is not set
// here, such as the production percentages, is carried over from the planet.
store::ColonyRecord NewColony(store::ColonyRecord rec, int owner, std::string_view name) {
  rec.name.set(doorkit::ProperName(name));
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    rec.priceLow[i] = store::kCommodities[i].priceLow;
    rec.priceHigh[i] = store::kCommodities[i].priceHigh;
  }
  for (int r = 1; r <= store::kCommodityCount; ++r)
    rec.stock[static_cast<std::size_t>(r - 1)] = StartingStock(rec, r);
  rec.colonists = kColonistsPerFactory;
  rec.contamination = 0;
  rec.money = 0;
  rec.flags = 0;
  rec.owner = static_cast<std::int16_t>(owner);
  rec.askingPrice = 750000;
  rec.torpedoes = 25;
  rec.factories = 1;
  // All slots are emptied first, so nothing from the old record remains beside the two starting
  // devices.
  rec.devices = {};
  rec.devices[0] = store::MakeDevice(kPlanetaryDefense, 1);
  rec.devices[1] = store::MakeDevice(kPlanetScreens, 1);
  rec.purchaseCursor = 1;
  return rec;
}

void ColonisePlanet(visit::Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::Refuse(door, "There is no planet in this sector!");
  store::ColonyRecord planet;
  store.ReadColony(sector, planet);
  ShowPreScan(g, planet);

  // The player is loaded afresh so that the credits compared below are current.
  store.LoadCurrentPlayer();
  const store::Comp price = ColonizationPrice(planet);
  door.WriteLine("");
  door.SetColor(7);
  door.WriteLine("It will cost " + FormatNumber(price) + " to colonize this planet.");
  // This early check only spares the player the questions. The one that counts is repeated during
  // the payment, as the credits may change while the player types.
  if (store.player.credits < price) {
    visit::Refuse(door, "You don't have enough money.");
    return;
  }
  // Any answer but Y ends here, with nothing paid or written.
  if (visit::AskUpper(door, "Go for it (Y/N) ? ", 7) != "Y") return;

  door.SetColor(3);
  door.WriteText("Ok. What do you want to name it ? ");
  door.SetColor(15);
  const std::string name = door.InputField(20, false);
  door.SetColor(door.DefaultColor());

  // The sector is locked while the founder pays and the colony record is written, and
  // its flag is set last: of two founders only one pays, and a node that dies midway
  // never leaves a flagged sector with a blank colony.
  constexpr std::int16_t kTaken = store::FlagBit(store::kFlagColony) | store::FlagBit(store::kFlagPort);
  // Also serves as the result: it stays null only when the colony was founded. The text is shown
  // after the sector update has ended, not during it.
  const char* refusal = nullptr;
  store::ColonyRecord colony;
  store.UpdateSector(sector, [&](store::SectorRecord& rec) {
    // Tested again under the lock, because another player may have taken the planet while this one
    // was answering.
    if ((rec.contents & kTaken) != 0) {
      refusal = "Somebody has just colonized this planet!";
      return false;
    }
    // The ship and the credits are checked on the record being updated, so check and payment are
    // one step. With a price of 5000, credits of 4999 are refused and 5000 leaves 0.
    const bool paid = store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      if ((player.shipFlags & 1) == 0 || player.credits < price) return false;
      player.credits = AddComps(player.credits, -price);
      return true;
    });
    if (!paid) {
      refusal = "You don't have enough money.";
      return false;
    }
    store.UpdateColony(sector, [&](store::ColonyRecord& fresh) {
      // Builds on the record as it is now in the store, not on the copy read for the pre-scan.
      fresh = NewColony(fresh, store.currentPlayer, name);
      // Kept for the news line, which uses the name as stored in proper case rather than as typed.
      colony = fresh;
    });
    // Only the colony bit is added, so other contents of the sector, such as a drone, keep their
    // flags.
    rec.contents = static_cast<std::int16_t>(rec.contents | store::FlagBit(store::kFlagColony));
    // With the colony, not after it: a call that ends anywhere later keeps the news.
    news::LogNews(store, store.player, "colonized a world and named it " + colony.name.str());
    return true;
  });
  if (refusal != nullptr) {
    visit::Refuse(door, refusal);
    return;
  }

  PlanetCommandMenu(g, sector);
}

}  // namespace planets
