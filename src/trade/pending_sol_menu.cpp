#include "equipment/sol_menu.h"

namespace equipment {

// Stands in until SOL's menu arrives; remove this file when it does.
void SolMenu(Game&) {}

}  // namespace equipment
