#pragma once
// The score bulletin: the players ranked by worth as the game's ranking table ranks
// them, and the news log, for a board's menus.
#include <string>
#include <vector>

#include "admin/snapshot.h"
#include "store/game_config.h"

namespace admin {

struct RankedPlayer {
  int place = 0;
  int player = 0;
  std::string name;      // the alias in proper case, code page 437
  store::Comp worth = 0;  // money, probes, devices and the colonies owned
  store::Comp rank = 0;   // per cent of the best human player's worth
};

struct Bulletin {
  std::vector<RankedPlayer> rankings;  // best first
  std::vector<std::string> news;       // NEWS.VTL, oldest first, code page 437
  std::string when;                    // local date and time it was made
};

enum class BulletinFormat { kAnsi, kAscii, kHtml };

Bulletin ReadBulletin(const Snapshot& s, const store::GameConfig& config);
// ANSI and ASCII end lines with CR LF as BBS menus do; ANSI keeps code page 437, ASCII
// shows bytes above 127 as dots; HTML is UTF-8.
std::string FormatBulletin(const Bulletin& b, BulletinFormat format);

}  // namespace admin
