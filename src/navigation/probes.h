#pragma once
// Probes sent along a course, and the probe log of what they found.
namespace visit {
struct Game;
}

namespace navigation {

// The main command G.
void SendProbe(visit::Game& g);
// The probe log of this visit, oldest entry first: the computer menu's P.
void ShowProbeLog(visit::Game& g);

}  // namespace navigation
