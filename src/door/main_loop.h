#pragma once
// The main command prompt: reading, dispatching, the help screen and quitting.
#include <string>

struct Game;

namespace door {

inline constexpr const char* kMainPrompt = "Main command (?=Help) ? ";

// Runs until the player has confirmed Q.
void MainLoop(Game& g);
// One command line, as typed; node messages are shown while the player types.
std::string ReadMainCommand(Game& g);
// Runs every command-table entry the line matches.
void RunCommand(Game& g, const std::string& typed);
void QuitCommand(Game& g);
void ShowHelp(Game& g);

}  // namespace door
