// Identifying devices on the ship or in the store from the descriptions in DEVDESC.TXT.
#include <optional>
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "equipment/sol_store.h"
#include "store/device_catalog.h"
#include "store/game_text.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
using visit::AskYes;
using visit::NumberedLoop;
using visit::OpenDialogue;
namespace {

// Finds a device's text in DEVDESC.TXT, where lines starting with "$" divide the sections.
// IdentifyDevice leads to the ship's slots or the store's kinds; both are browsed with
// NumberedLoop, and a confirmed choice ends in ShowDeviceDescription with a kind number. The file
// is read again for each description.
bool StartsSection(const std::string& line) { return !line.empty() && line[0] == '$'; }

// Whether the line heads the section of `kind`: "$" and the number (trailing blanks
// a sysop's editor left do not count).
bool HeadsSection(const std::string& line, int kind) {
  const std::size_t end = line.find_last_not_of(' ');
  // The whole line up to its last non-blank is compared, so "$17" does not pass for kind 1. An
  // empty or all-blank line has no such position and heads nothing.
  return end != std::string::npos && line.compare(0, end + 1, "$" + std::to_string(kind)) == 0;
}

}  // namespace

void ShowDeviceDescription(visit::Game& g, int kind) {
  doorkit::Door& door = g.door;
  const std::optional<std::vector<std::string>> lines =
      store::ReadTextLines(g.store.PathOf("DEVDESC.TXT"));
  if (!lines) {
    visit::Refuse(door, "Sorry, the cabal stole our book of device descriptions....");
    return;
  }
  auto line = lines->begin();
  while (line != lines->end() && !HeadsSection(*line, kind)) ++line;
  // The search ran through the whole file without meeting the heading.
  if (line == lines->end()) {
    visit::Refuse(door, "Sorry, we have no information on that device.");
    return;
  }
  door.WriteLine("");
  door.SetColor(15);
  // Printing starts one line past the heading, which would itself end the loop because it begins
  // with "$". Any later "$" line stops it, numbered or not, so a heading followed at once by
  // another prints nothing.
  for (++line; line != lines->end() && !StartsSection(*line); ++line) door.WriteLine(*line);
  door.SetColor(door.DefaultColor());
}

void IdentifyDevice(visit::Game& g) {
  doorkit::Door& door = g.door;
  OpenDialogue(door, "<Identify Device>", 2);
  const std::string answer =
      visit::AskUpper(door, "Identify a device [I]n your ship or [A]t our store ? ", 2);
  if (answer == "I") {
    IdentifyShipDevice(g);
  } else if (answer == "A") {
    IdentifyStoreDevice(g);
  } else {
    visit::Refuse(door, "<Abort>");
  }
}

void IdentifyShipDevice(visit::Game& g) {
  doorkit::Door& door = g.door;
  g.store.LoadCurrentPlayer();
  // This is a copy, so the list and the numbers picked from it refer to the same ship for the
  // whole loop, even if store.player is loaded again meanwhile.
  const store::PlayerRecord ship = g.store.player;
  NumberedLoop(
      g, "Device number to ID, [L] to list, or [Q] to quit ? ", 14, store::kShipSlots,
      [&] { ShowShipDevices(g, ship); },
      [&](int n) {
        const int kind = ship.devices[static_cast<std::size_t>(n - 1)].kind;
        // Kind 0 marks an empty slot, which has no name to ask about.
        if (kind == 0) {
          visit::Refuse(door, "ID What? ");
        } else if (AskYes(door, "ID your " + std::string(store::Kind(kind).name) + " (Y/N) ? ", 11)) {
          ShowDeviceDescription(g, kind);
        }
      });
}

void IdentifyStoreDevice(visit::Game& g) {
  NumberedLoop(
      g, "Device number to ID, [L] to list, or [Q] to quit ? ", 3, store::kKindCount,
      [&] { ShowStoreList(g, IdentifyStoreList()); },
      [&](int kind) {
        if (AskYes(g.door, "Identify a " + std::string(store::Kind(kind).name) + " (Y/N) ? ", 11))
          ShowDeviceDescription(g, kind);
      });
}

}  // namespace equipment
