#pragma once
// SAY, YELL and LIST.
#include <string>

namespace visit {
struct Game;
}

namespace comms {

void SayCommand(visit::Game& g, const std::string& line);
void YellCommand(visit::Game& g, const std::string& line);
void NodeReport(visit::Game& g);

}  // namespace comms
