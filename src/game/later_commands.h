#pragma once
// Main commands whose dialogues come with later parts of the game: probes, scans, the
// drone command and the instructions. They do nothing yet.
struct Game;

namespace game {

void LaunchProbe(Game& g);
void SensorScan(Game& g);
void ScanObject(Game& g);
void DroneCommand(Game& g);
void ShowInstructions(Game& g);

}  // namespace game
