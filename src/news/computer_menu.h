#pragma once
// The computer menu: news, rankings and reports.
struct Game;

namespace news {

void ComputerMenu(Game& g);

}  // namespace news
