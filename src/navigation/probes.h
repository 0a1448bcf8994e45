#pragma once
// Probes sent along a course, and the probe log of what they found.
struct Game;

namespace navigation {

// The main command G.
void SendProbe(Game& g);
// The probe log of this visit, oldest entry first: the computer menu's P.
void ShowProbeLog(Game& g);

}  // namespace navigation
