#pragma once
// The new-mail line at logon.
namespace visit {
struct Game;
}

namespace comms {

// "There are no new messages" or the count.
void ShowMailNotice(visit::Game& g);

}  // namespace comms
