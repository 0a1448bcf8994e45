/*
 * Plays the door's real logon, main loop or whole visit on a test node, throwing when the scripted
 * logon does not return by itself.
 */
#include "testing/whole_visit.h"

#include <stdexcept>

#include "door/logon.h"
#include "door/main_loop.h"
#include "door/startup.h"

namespace harness {

TestNode::End Visit(TestNode& node) { return node.Run(door::PlayVisit); }

void LogOn(TestNode& node) {
  node.Type("N\rY\r");
  if (node.Run(door::Logon) != TestNode::End::kReturned)
    throw std::runtime_error("the test player's logon failed");
}

void MainLoop(visit::Game& g) { door::MainLoop(g); }

}  // namespace harness
