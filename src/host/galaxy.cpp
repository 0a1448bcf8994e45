/*
 * Builds the galaxies from the host's settings and finds the one a caller asked for. A board's
 * terminal type or a web page's query is first cut down to a bare code, which FindGalaxy then
 * looks up; a code that is empty or unknown gives no galaxy. The galaxies stay owned by the list,
 * so a pointer from the lookup is good only while that list lives.
 */
#include "host/galaxy.h"

#include <filesystem>

#include "doorkit/text_helpers.h"
#include "host/game_control.h"
#include "store/node_lock.h"

namespace host {

int Galaxy::PlayingNow() const {
  const int maxNodes = ReadGameControl(directory).maxNodes;
  int playing = 0;
  for (int node = 1; node <= maxNodes; ++node)
    if (store::NodeIsRunning(directory, node)) ++playing;
  return playing;
}

// The lone galaxy gets an empty code, so FindGalaxy can never return it.
Galaxies MakeGalaxies(const HostSettings& settings, const std::string& hostDirectory) {
  Galaxies galaxies;
  if (settings.games.empty()) {
    galaxies.push_back(std::make_unique<Galaxy>("", hostDirectory, settings.boardName));
    return galaxies;
  }
  for (const GameEntry& game : settings.games) {
    // An absolute game directory replaces the host's in the join: "/srv/core" stays as it is,
    // while "." under "/srv/host" becomes "/srv/host/" and loses its slash below.
    std::filesystem::path path = (std::filesystem::path(hostDirectory) / game.directory).lexically_normal();
    // "." and "dir/" leave a trailing slash, which the log and the node folders would show.
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
    galaxies.push_back(std::make_unique<Galaxy>(game.code, path.string(), game.title));
  }
  return galaxies;
}

// Only the wanted code is put in upper case here; the stored codes must be so already.
Galaxy* FindGalaxy(const Galaxies& galaxies, std::string_view code) {
  if (code.empty()) return nullptr;
  const std::string wanted = doorkit::UpperCase(std::string(code));
  for (const auto& galaxy : galaxies)
    if (galaxy->code == wanted) return galaxy.get();
  return nullptr;
}

std::string XtrnCode(std::string_view terminalType) {
  terminalType = terminalType.substr(0, terminalType.find('/'));
  constexpr std::string_view kPrefix = "xtrn=";
  if (terminalType.size() <= kPrefix.size() ||
      doorkit::UpperCase(std::string(terminalType.substr(0, kPrefix.size()))) != "XTRN=")
    return {};
  // One character more than a code may have is kept, so an overlong code matches nothing instead
  // of being cut to a real one.
  return std::string(terminalType.substr(kPrefix.size(), kMaxBoardTag + 1));
}

std::string GameParameter(std::string_view target) {
  const std::size_t query = target.find('?');
  if (query == std::string_view::npos) return {};
  std::string_view rest = target.substr(query + 1);
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find('&'));
    if (pair.substr(0, 5) == "game=") return std::string(pair.substr(5, kMaxBoardTag + 1));
    // The last pair has no '&' after it, and removing one character more than is left would
    // overrun the view.
    if (pair.size() >= rest.size()) break;
    rest.remove_prefix(pair.size() + 1);
  }
  return {};
}

}  // namespace host
