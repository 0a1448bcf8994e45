#include "equipment/sol_menu.h"

namespace equipment {

// The SOS call comes with SOL's menu and accounts.
void EmergencySos(Game&) {}

}  // namespace equipment
