#pragma once
// The computer menu: news, rankings and reports.
namespace visit {
struct Game;
}

namespace news {

void ComputerMenu(visit::Game& g);

}  // namespace news
