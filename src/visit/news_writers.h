#pragma once
// Writing the public news log NEWS.VTL and the personal news in USERNEWS.VTL: every
// subsystem reports what happened through these; reading them is the news folder's.
#include <string>

#include "store/records.h"

namespace store {
class Store;
}

namespace news {

// Appends "<alias> <text>" to NEWS.VTL; every line but a logon is indented by four blanks.
void LogNews(store::Store& store, const store::PlayerRecord& rec, const std::string& text);
// Appends a personal news record for player n; the text is cut to 80 characters.
void AddPlayerNews(store::Store& store, int n, const std::string& text);

}  // namespace news
