#pragma once
// The galaxies one host serves. Each is a game directory of its own with its own nodes,
// its own one call per account and its own callers on the scoreboard; the accounts,
// the limits and the listeners are the host's. Without GAME lines in HOST.CTL the
// host's own directory is the one galaxy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/account_calls.h"
#include "host/host_settings.h"
#include "host/node_table.h"
#include "host/online_callers.h"

namespace host {

class Galaxy {
 public:
  Galaxy(std::string gameCode, std::string gameDirectory, std::string gameTitle)
      : code(std::move(gameCode)), directory(std::move(gameDirectory)), title(std::move(gameTitle)), nodes(directory) {}
  Galaxy(const Galaxy&) = delete;
  Galaxy& operator=(const Galaxy&) = delete;

  const std::string code;  // upper case; empty for the host's own directory
  const std::string directory;  // absolute
  const std::string title;
  NodeTable nodes;
  AccountCalls accountCalls;
  OnlineCallers online;

  // Nodes of 1..MAXNODES that a door plays on now, the host's or a BBS's.
  int PlayingNow() const;
};

using Galaxies = std::vector<std::unique_ptr<Galaxy>>;

// One galaxy per GAME line, or the host's directory alone, titled `boardName`.
Galaxies MakeGalaxies(const HostSettings& settings, const std::string& hostDirectory);

// The galaxy whose code is `code` in any case; nullptr when none is.
Galaxy* FindGalaxy(const Galaxies& galaxies, std::string_view code);

// The code a board names in the rlogin terminal type ("xtrn=<code>", perhaps followed
// by "/speed"); empty when it names none.
std::string XtrnCode(std::string_view terminalType);

// The "game" parameter of a request target's query ("/play?game=RIM"); empty when none.
std::string GameParameter(std::string_view target);

}  // namespace host
