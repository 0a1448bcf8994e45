// SOL's two store menus: ship configuration and colony configuration.
#include <array>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "equipment/sol_store.h"
#include "store/store.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
namespace {

// Asks `prompt` until "Q"; "?" shows the commands' help lines.
template <std::size_t N>
void RunMenu(visit::Game& g, const char* heading, const char* prompt,
             const std::array<visit::MenuCommand<visit::Game&>, N>& commands) {
  // Both store menus run through this loop, each with its own constant table. The heading is
  // written once; after that the prompt returns after each command until RunCommand reports false.
  visit::ShowHeading(g.door, heading);
  for (;;) {
    g.door.SetColor(2);
    g.door.WriteLine("");
    const std::string answer = visit::AskUpper(g.door, prompt, 2);
    // The help text is built from the same table that runs the commands, so a new entry shows up
    // in both. After the help, "?" still goes on to RunCommand, whose result decides whether the
    // loop continues.
    if (answer == "?") visit::ShowHelpScreen(g.door, visit::HelpLines(commands, g));
    if (!visit::RunCommand(commands, answer, g)) return;
  }
}

// The array size must match the entries: a larger number would leave blank entries at the end. Q
// has no handler; its last field marks it as the entry that ends the menu.
constexpr std::array<visit::MenuCommand<visit::Game&>, 9> kShipCommands = {{
    {"B", "[B] Buy item", [](visit::Game& g) { BuyDevice(g, ShipStoreList()); }},
    {"E", "[E] Purchase energy", BuyEnergy},
    {"I", "[I] Identify device", IdentifyDevice},
    {"P", "[P] Purchase probes", BuyProbes},
    {"Q", "[Q] Quit", nullptr, true},
    {"S", "[S] Sell item", SellDevice},
    {"T", "[T] Purchase photon torpedoes", BuyTorpedoes},
    {"U", "[U] Upgrade item", UpgradeDevice},
    {"V", "[V] View your ship",
     [](visit::Game& g) { ShowShipInfo(g, g.store.currentPlayer, g.store.player); }},
}};

// B and D sell from the same colony list and differ in where the device goes: B fits it on the
// ship, D sends it to a colony.
constexpr std::array<visit::MenuCommand<visit::Game&>, 4> kColonyCommands = {{
    {"B", "[B] Buy item (Place on Ship)", [](visit::Game& g) { BuyDevice(g, ColonyStoreList()); }},
    {"D", "[D] Buy item (Send directly to planet)",
     [](visit::Game& g) { BuyDeviceForColony(g, ColonyStoreList()); }},
    {"I", "[I] Identify device", IdentifyDevice},
    {"Q", "[Q] Quit", nullptr, true},
}};

}  // namespace

void ShipConfigurationMenu(visit::Game& g) {
  RunMenu(g, "<Ship Configuration>", "Ship config command (?=Help) ? ", kShipCommands);
}

void ColonyConfigurationMenu(visit::Game& g) {
  RunMenu(g, "<Colony Config>", "Colony config command (?=Help) ? ", kColonyCommands);
}

}  // namespace equipment
