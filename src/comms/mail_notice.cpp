#include "comms/mail_notice.h"

#include <string>

#include "comms/mail.h"
#include "doorkit/door.h"
#include "visit/game.h"

namespace comms {

void ShowMailNotice(visit::Game& g) {
  const int count = CountNewMail(g);
  if (count < 0) return;  // mail is off, and the caller was told
  g.door.SetColor(1);
  if (count == 0)
    g.door.WriteLine("There are no new messages");
  else
    g.door.WriteLine(std::to_string(count) + " new messages are present.");
}

}  // namespace comms
