#include "game/later_commands.h"

namespace game {

void LaunchProbe(Game&) {}
void SensorScan(Game&) {}
void ScanObject(Game&) {}
void DroneCommand(Game&) {}
// PLAYER.DOC is shown once the kit's file display is there.
void ShowInstructions(Game&) {}

}  // namespace game
