#pragma once
// The new-mail line at logon.
struct Game;

namespace comms {

// "There are no new messages" or the count.
void ShowMailNotice(Game& g);

}  // namespace comms
