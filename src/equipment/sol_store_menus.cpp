// SOL's two store menus: ship configuration and colony configuration.
#include <array>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "equipment/sol_store.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
using visit::ShowMenuHelp;
namespace {

struct Command {
  const char* answer;
  void (*run)(Game& g);
};

// Asks `prompt` until "Q"; "?" shows the help lines, other answers run their command.
template <std::size_t H, std::size_t C>
void RunMenu(Game& g, const char* heading, const char* prompt,
             const std::array<const char*, H>& help, const std::array<Command, C>& commands) {
  visit::ShowHeading(g.door, heading);
  for (;;) {
    g.door.SetColor(2);
    g.door.WriteLine("");
    const std::string answer = visit::AskUpper(g.door, prompt, 2);
    if (answer == "Q") return;
    if (answer == "?") ShowMenuHelp(g.door, help);
    for (const Command& c : commands)
      if (answer == c.answer) c.run(g);
  }
}

constexpr std::array<const char*, 9> kShipHelp = {
    "[B] Buy item",      "[E] Purchase energy", "[I] Identify device",
    "[P] Purchase probes", "[Q] Quit",          "[S] Sell item",
    "[T] Purchase photon torpedoes", "[U] Upgrade item", "[V] View your ship"};

constexpr std::array<Command, 8> kShipCommands = {{
    {"B", [](Game& g) { BuyDevice(g, ShipStoreList()); }},
    {"E", BuyEnergy},
    {"I", IdentifyDevice},
    {"P", BuyProbes},
    {"S", SellDevice},
    {"T", BuyTorpedoes},
    {"U", UpgradeDevice},
    {"V", [](Game& g) { ShowShipInfo(g, g.store.currentPlayer, g.store.player); }},
}};

constexpr std::array<const char*, 4> kColonyHelp = {
    "[B] Buy item (Place on Ship)", "[D] Buy item (Send directly to planet)",
    "[I] Identify device", "[Q] Quit"};

constexpr std::array<Command, 3> kColonyCommands = {{
    {"B", [](Game& g) { BuyDevice(g, ColonyStoreList()); }},
    {"D", [](Game& g) { BuyDeviceForColony(g, ColonyStoreList()); }},
    {"I", IdentifyDevice},
}};

}  // namespace

void ShipConfigurationMenu(Game& g) {
  RunMenu(g, "<Ship Configuration>", "Ship config command (?=Help) ? ", kShipHelp, kShipCommands);
}

void ColonyConfigurationMenu(Game& g) {
  RunMenu(g, "<Colony Config>", "Colony config command (?=Help) ? ", kColonyHelp, kColonyCommands);
}

}  // namespace equipment
