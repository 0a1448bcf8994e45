#pragma once
// Showing the public news log NEWS.VTL and the personal news in USERNEWS.VTL; they are
// written through visit/news_writers.h.
struct Game;

namespace news {

void ShowNews(Game& g);
// Shows the current player's unread personal news and marks them read.
void ShowPlayerNews(Game& g);

}  // namespace news
