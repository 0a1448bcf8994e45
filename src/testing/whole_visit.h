#pragma once
// Whole visits on a test node (the logon, the main prompt), for the tests that mean to
// drive them. Its own library, on the door program; the visit-level harness has none of it.
#include "testing/test_node.h"

namespace harness {

// The whole visit after start-up: logon, mail and news lines, main loop.
TestNode::End Visit(TestNode& node);
// A first-time caller taking the BBS name through the game's own logon.
void LogOn(TestNode& node);
// The door's main prompt.
void MainLoop(visit::Game& g);

}  // namespace harness
