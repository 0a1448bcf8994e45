// The autopilot: shows the course to a sector and its energy estimate, then queues one
// Move command per jump in the stacked input. It never moves the ship itself.
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "navigation/course.h"
#include "store/sectors_seen.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/ship_stats.h"

namespace navigation {
namespace {
using visit::kAnswerColor;
using visit::Refuse;
constexpr std::uint8_t kPromptColor = 2;
constexpr std::uint8_t kEstimateColor = 10;
constexpr std::size_t kMaxStacked = 255;

// Adds the course's moves after whatever is already stacked. Text past the stack's 255
// characters is dropped a whole move at a time, so no sector number is ever cut short.
void StackMoves(doorkit::Door& door, const visit::Course& course) {
  std::string stacked = door.StackedCommands();
  for (std::size_t k = 1; k < course.size() && course[k] != 0; ++k) {
    const std::string move = "M;" + std::to_string(course[k]);
    const std::size_t separator = stacked.empty() ? 0 : 1;
    if (stacked.size() + separator + move.size() > kMaxStacked) break;
    if (separator != 0) stacked += ';';
    stacked += move;
  }
  door.StackCommands(stacked);
}
}  // namespace

void AutopilotCommand(visit::Game& g) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Autopilot>");
  door.SetColor(kPromptColor);
  door.WriteLine("");
  int destination = 0;
  visit::Course course;
  if (!AskAndPlotCourse(g, "Autopilot to what sector number ? ", destination, course)) return;
  // His map shows the course he asked for, flown or not.
  store::NoteCoursePlotted(store, course);
  const int firstEmpty = visit::CourseJumps(course) + 1;

  store.LoadCurrentPlayer();
  // The multiplier is the 1-based place of the first empty course entry: jumps + 2.
  const store::Comp estimate =
      visit::MoveCost(store.player) * static_cast<store::Comp>(firstEmpty + 1);
  const store::Comp energy = store.player.energy;
  door.SetColor(kEstimateColor);
  door.WriteLine("Course will take " + std::to_string(estimate) + " energy units. You have " +
                 std::to_string(energy) + " energy unit remaining.");
  if (energy < estimate) {
    Refuse(door, "Not enough energy left!");
    return;
  }
  door.WriteText("Enter course into autopilot (Y/N) ? ");
  door.SetColor(kAnswerColor);
  const std::string answer = doorkit::UpperCase(door.ReadLine());
  if (answer == "Y") StackMoves(door, course);
  door.SetColor(door.DefaultColor());
}

}  // namespace navigation
