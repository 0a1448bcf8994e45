#pragma once
// Probes sent along a course, and the probe log of what they found.
struct Game;

namespace navigation {

// The main command G.
void LaunchProbe(Game& g);

}  // namespace navigation
