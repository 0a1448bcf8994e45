#include "news/computer_menu.h"

namespace news {

// The menu comes with the rankings and reports.
void ComputerMenu(Game&) {}

}  // namespace news
