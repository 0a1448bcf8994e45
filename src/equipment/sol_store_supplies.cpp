// Probes, photon torpedoes and energy by the unit, as many as the player can pay for.
#include <optional>
#include <string>

#include "doorkit/door.h"
#include "equipment/sol_store.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace equipment {
using visit::AddComp;
using visit::AskAmount;
using visit::FormatNumber;
using visit::OpenDialogue;
namespace {

using store::Comp;

// What one purchase dialogue sells: "You can buy up to <m> <units> <price> credits/<unit>."
struct Supply {
  const char* units;
  const char* unit;
  Comp store::PlayerRecord::*count;
};

// Starts after the heading lines, in colour 2.
void BuySupply(visit::Game& g, const Supply& supply, Comp price) {
  doorkit::Door& door = g.door;
  g.store.LoadCurrentPlayer();
  const Comp most = store::FloorDiv(static_cast<long double>(g.store.player.credits),
                                    static_cast<long double>(price));
  const std::optional<Comp> q = AskAmount(
      door,
      "You can buy up to " + FormatNumber(most) + " " + supply.units + " " + FormatNumber(price) +
          " credits/" + supply.unit + ". Purchase how many ? ",
      2, most, "You cannot afford that much!", 2);
  if (!q) return;
  // The credits may have gone meanwhile.
  const bool bought = g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    if (*q > store::FloorDiv(static_cast<long double>(player.credits), static_cast<long double>(price)))
      return false;
    player.*supply.count = AddComp(player.*supply.count, *q);
    // q is at most credits / price, so this cannot overflow.
    player.credits -= *q * price;
    return true;
  });
  if (!bought) visit::Refuse(door, "You cannot afford that much!");
}

}  // namespace

void BuyProbes(visit::Game& g) {
  OpenDialogue(g.door, "<Purchase probes>", 2);
  BuySupply(g, {"probes", "probe", &store::PlayerRecord::probes}, g.config.probeCost);
}

void BuyTorpedoes(visit::Game& g) {
  doorkit::Door& door = g.door;
  OpenDialogue(door, "<Purchase Photon Torpedoes>", 10);
  door.WriteLine("(Note: A Torpedo Tube is necessary to launch torpedoes)");
  door.SetColor(2);
  door.WriteLine("");
  BuySupply(g, {"torpedoes", "torpedo", &store::PlayerRecord::torpedoes}, g.config.torpedoCost);
}

void BuyEnergy(visit::Game& g) {
  OpenDialogue(g.door, "<Purchase Energy>", 2);
  BuySupply(g, {"energy units", "unit", &store::PlayerRecord::energy}, kEnergyPrice);
}

}  // namespace equipment
