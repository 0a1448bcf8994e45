#pragma once
// The public news log NEWS.VTL and the personal news in USERNEWS.VTL.
#include <string>

#include "store/records.h"

struct Game;
namespace store {
class Store;
}

namespace news {

// Appends "<alias> <text>" to NEWS.VTL; every line but a logon is indented by four blanks.
void LogNews(store::Store& store, const store::PlayerRecord& rec, const std::string& text);
void ShowNews(Game& g);
// Appends a personal news record for player n; the text is cut to 80 characters.
void AddPlayerNews(store::Store& store, int n, const std::string& text);
// Shows the current player's unread personal news and marks them read.
void ShowPlayerNews(Game& g);

}  // namespace news
