#pragma once
// SAY, YELL and LIST.
#include <string>

struct Game;

namespace comms {

void SayCommand(Game& g, const std::string& line);
void YellCommand(Game& g, const std::string& line);
void NodeReport(Game& g);

}  // namespace comms
