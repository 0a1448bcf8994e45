#include "drones/drone_commands.h"

namespace drones {

void DroneCommand(Game&) {}

}  // namespace drones
