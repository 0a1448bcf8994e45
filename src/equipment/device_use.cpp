#include "equipment/device_use.h"

namespace equipment {

// Operating devices comes with the device-use dialogues.
void UseDevice(Game&) {}

}  // namespace equipment
