#pragma once
// The game's own keys of GAME.CTL.
#include <string>
#include <string_view>

#include "store/comp.h"

namespace doorkit {
class Door;
}

namespace store {

// Origin line of FidoNet messages when GAME.CTL names none.
inline constexpr const char* kDefaultOriginLine = "A Vantrel II game board (0:0/0)";

struct GameConfig {
  int maxNodes = 8;
  Comp startEnergy = 1500;
  Comp startProbes = 10;
  Comp startMoney = 125000;
  Comp probeCost = 250;
  Comp torpedoCost = 750;
  Comp droneCost = 25000;
  std::string messagePath;  // ends with "/"
  std::string messageDir;   // the same without the final "/"
  bool fidoFormat = false;
  std::string originLine = kDefaultOriginLine;
  // The Get Money password of the SOL menu; empty accepts none.
  std::string moneyPassword;
  // The league between boards; without a LEAGUE name the board plays in none.
  std::string league;       // LEAGUE: the rest of the line, case kept
  std::string leagueBoard;  // LEAGUEBOARD: this board's short name, upper case
  std::string leagueArea;   // LEAGUEAREA: folder of the FidoNet echo area the scores go to
  std::string leagueKey;    // LEAGUEKEY: the secret every board of the league shares
  // SYNC ON: every atomic unit reaches the disk before the game goes on (power loss).
  bool sync = false;
  // LOCKWAIT and MAINTWAIT: how long a door or the tool, and the daily run, wait for a
  // record another process holds before giving up, in seconds.
  int lockWaitSeconds = 5;
  int maintWaitSeconds = 300;
};

inline constexpr std::size_t kLeagueNameLength = 40;
inline constexpr std::size_t kLeagueBoardLength = 12;

// Reads the game keys of `path` (shown under `displayName` in messages). Missing file
// and bad values end the program with the kit's messages (ProgramEnd).
// Without a MSGPATH key the message area is the folder message/ of `gameDirectory`;
// a relative MSGPATH is taken inside `gameDirectory` too.
GameConfig ReadGameConfig(doorkit::Door& door, const std::string& path,
                          const std::string& displayName, const std::string& gameDirectory);
// The game keys of `gameDirectory`/GAME.CTL for readers beside the game (the admin tool,
// the host): a missing file gives the defaults, a bad line changes nothing.
GameConfig ReadGameConfigQuietly(const std::string& gameDirectory);

// The defaults before the file is read (messagePath inside `gameDirectory`).
GameConfig DefaultGameConfig(const std::string& gameDirectory);
// Applies one line of GAME.CTL; false when the line has a bad value (MAXNODES outside
// 0..8). Comments, kit keys and unknown keys change nothing. A numeric value that is
// not a decimal number reads as 0.
bool ApplyGameConfigLine(GameConfig& config, std::string_view line,
                         const std::string& gameDirectory);

}  // namespace store
