/*
 * Settles which galaxy a caller plays in, asking only when there is a real choice. A single galaxy
 * is taken whatever code was named, then a named code that exists, and only then does the menu
 * show.
 */
#include "host/galaxy_menu.h"

#include <string>


namespace host {

namespace {

constexpr int kMenuTries = 3;

std::string Menu(const Galaxies& galaxies) {
  std::string menu = "\nThe galaxies here:\n";
  for (std::size_t i = 0; i < galaxies.size(); ++i) {
    const Galaxy& galaxy = *galaxies[i];
    const int playing = galaxy.PlayingNow();
    menu += "  " + std::to_string(i + 1) + ". " + galaxy.title + " (" + galaxy.code + "): " +
            std::to_string(playing) + (playing == 1 ? " player" : " players") + " on now\n";
  }
  return menu;
}

}  // namespace

Galaxy* ChooseGalaxy(CallerIo& io, const Galaxies& galaxies, std::string_view named) {
  if (galaxies.size() == 1) return galaxies.front().get();
  if (Galaxy* galaxy = FindGalaxy(galaxies, named)) return galaxy;
  const std::string prompt = "Which galaxy (1-" + std::to_string(galaxies.size()) + ")? ";
  for (int tries = 0; tries < kMenuTries; ++tries) {
    if (!io.Say(Menu(galaxies))) return nullptr;
    const std::optional<std::string> answer = io.Ask(prompt, kMaxBoardTag, false);
    if (!answer) return nullptr;
    // Codes go before numbers, so a galaxy whose code is "2" is found by it even when it stands
    // elsewhere in the menu.
    if (Galaxy* galaxy = FindGalaxy(galaxies, *answer)) return galaxy;
    std::size_t number = 0;
    // Anything but a digit gives 1000, which no later digit can bring down: "12" gives 12, "1x"
    // and "x1" give 1000. An empty answer leaves 0, which the range check turns away.
    for (const char c : *answer) number = (c >= '0' && c <= '9' && number < 100) ? number * 10 + (c - '0') : 1000;
    if (number >= 1 && number <= galaxies.size()) return galaxies[number - 1].get();
    if (!io.Say("There is no such galaxy here.\n")) return nullptr;
  }
  return nullptr;
}

}  // namespace host
