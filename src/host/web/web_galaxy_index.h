#pragma once
// The scoreboard's index when the host has several galaxies: each one's title, who
// plays in it now, its captains and its day, with links to its own page and terminal.
#include <string>

#include "host/galaxy.h"

namespace host {

// The page at /scores, in UTF-8.
std::string GalaxyIndexPage(const Galaxies& galaxies, const std::string& boardName, int refreshSeconds);
// The same as JSON, at /scores.json.
std::string GalaxyIndexJson(const Galaxies& galaxies, const std::string& boardName);

}  // namespace host
