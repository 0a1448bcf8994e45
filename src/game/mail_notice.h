#pragma once
// The new-mail line at logon.
struct Game;

namespace game {

// Messages in the game's area newer than the player's last read one.
int CountNewMail(Game& g);
// "There are no new messages" or the count.
void ShowMailNotice(Game& g);

}  // namespace game
