// The drone's program and its toll.
#include <array>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "drones/drone_maintenance.h"
#include "visit/dialogue.h"
#include "visit/drone_programs.h"
#include "visit/game.h"

namespace drones {
namespace {

// Lists the same range, 1 to kProgramCount, that SetDroneProgram accepts, so the help and the
// check agree.
void ShowProgramHelp(doorkit::Door& door) {
  visit::ShowHeading(door, "<Help>");
  door.SetColor(visit::kAnswerColor);
  door.WriteLine("");
  for (int p = 1; p <= visit::kProgramCount; ++p)
    door.WriteLine("[" + std::to_string(p) + "] " + std::string(visit::ProgramName(p)));
  door.WriteLine("[Q] Quit");
  door.SetColor(door.DefaultColor());
}

}  // namespace

void SetDroneProgram(visit::Game& g, DroneWork& work) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Set Drone Program>");
  while (!work.lost) {
    door.SetColor(2);
    door.WriteLine("");
    door.WriteText("Current program: ");
    door.SetColor(visit::kAnswerColor);
    // Read from the store on every round, so after a change the player sees what was actually
    // saved.
    door.WriteLine(visit::ProgramName(ReadDrone(g, work).program));
    const std::string answer = visit::AskUpper(door, "Drone programming option (?=Help) ? ", 2);
    if (answer == "Q") return;
    if (answer == "?") {
      ShowProgramHelp(door);
      continue;
    }
    const std::int32_t program = doorkit::ParseNumber(answer);
    // Any other number, such as 9 with five programs, asks again without a message. The check also
    // keeps the value small enough for the cast below.
    if (program < 1 || program > visit::kProgramCount) continue;
    if (!ChangeDrone(g, work, [program](store::DroneRecord& drone) {
          drone.program = static_cast<std::uint8_t>(program);
          return true;
        }))
      return;
    door.SetColor(10);
    door.WriteLine("Done.");
    door.SetColor(door.DefaultColor());
  }
}

void SetDroneToll(visit::Game& g, DroneWork& work) {
  visit::OpenDialogue(g.door, "<Set drone toll>", 2);
  // Tested before the question, so under another program the stored fee is left alone.
  if (ReadDrone(g, work).program != visit::kChargeToll) {
    visit::Refuse(g.door, "Tolls may only be used with the toll program!");
    return;
  }
  const store::Comp toll = visit::AskNumber(g.door, "New toll fee (in credits) ? ", 2);
  ChangeDrone(g, work, [toll](store::DroneRecord& drone) {
    // Anything below 1 is stored as 0, which makes the toll free; 500 is stored as it is.
    drone.tollFee = toll < 1 ? 0 : toll;
    return true;
  });
}

}  // namespace drones
