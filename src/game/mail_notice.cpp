#include "game/mail_notice.h"

#include <string>

#include "doorkit/door.h"
#include "game/game.h"

namespace game {

// There is no message base yet, so nothing is ever new.
int CountNewMail(Game&) { return 0; }

void ShowMailNotice(Game& g) {
  const int count = CountNewMail(g);
  if (count == 0)
    g.door.WriteLine("There are no new messages");
  else
    g.door.WriteLine(std::to_string(count) + " new messages are present.");
}

}  // namespace game
