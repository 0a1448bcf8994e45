#pragma once
// The main command prompt: reading, dispatching, the help screen and quitting.
#include <string>

namespace visit {
struct Game;
}

namespace door {

inline constexpr const char* kMainPrompt = "Main command (?=Help) ? ";

// Kept by the visit: the last command decides whether the sector is shown again.
struct PreviousCommand {
  std::string text = "M";
};

// Runs until the player has confirmed Q.
void MainLoop(visit::Game& g);
// One command line, as typed; node messages are shown while the player types.
std::string ReadMainCommand(visit::Game& g);
// Runs every command-table entry the line matches.
void RunCommand(visit::Game& g, const std::string& typed);
void QuitCommand(visit::Game& g);
void ShowHelp(visit::Game& g);

}  // namespace door
