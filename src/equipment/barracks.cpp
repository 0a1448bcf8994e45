// Troops do nothing by hand yet; the barracks say so.
#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {

void BarracksDialog(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Barracks>");
  door.SetColor(15);
  door.WriteLine("");
  door.WriteLine("Aint written yet.");
  door.SetColor(door.DefaultColor());
}

}  // namespace equipment
