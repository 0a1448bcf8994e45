#pragma once
// Showing the public news log NEWS.VTL and the personal news in USERNEWS.VTL; they are
// written through visit/news_writers.h.
namespace visit {
struct Game;
}

namespace news {

void ShowNews(visit::Game& g);
// Shows the current player's unread personal news and marks them read.
void ShowPlayerNews(visit::Game& g);

}  // namespace news
