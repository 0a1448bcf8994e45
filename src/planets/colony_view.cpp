// The two-column economy screen of a colony or owned port.
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace planets {
namespace {

using doorkit::FillRight;
using doorkit::RightAligned;
using visit::FormatNumber;
using visit::PadToColumn;

// A table row is 47 characters wide (1 + 14 + 3 * 8 plus four gaps of 2), so an entry starting in
// column 55 leaves seven blanks after it.
constexpr int kRightColumn = 55;
constexpr std::size_t kOwnerWidth = 23;

// Pads to the right column, then the label in green and the value in white as the end
// of the line.
void RightEntry(doorkit::Door& door, const std::string& label, const std::string& value) {
  door.SetColor(2);
  // Pads from where the cursor stands, so the same call serves a finished table row and the Owner
  // line, which starts at the left edge and gets 54 blanks.
  PadToColumn(door, kRightColumn);
  door.WriteText(label);
  door.SetColor(15);
  door.WriteLine(value);
}

// One label and value of the right column. The labels are padded to 12 characters each so that the
// colons line up.
struct Entry {
  const char* label;
  std::string value;
};

// The right-column entry beside commodity row `row`.
Entry RowEntry(const store::ColonyRecord& colony, int row) {
  // Rows 1 to 4 have their own case and the fifth falls to the default, so a sixth commodity would
  // show Trading a second time.
  switch (row) {
    case 1: return {" Colonists: ", FormatNumber(colony.colonists)};
    case 2: return {" Torpedoes: ", FormatNumber(colony.torpedoes)};
    case 3: return {"    Contam: ", std::to_string(colony.contamination) + "%"};
    case 4: return {"     Money: ", FormatNumber(colony.money)};
    default:
      return {"   Trading: ", (colony.flags & store::kColonyTrading) != 0 ? "Yes" : "No"};
  }
}

}  // namespace

void ShowColonyView(visit::Game& g, const store::ColonyRecord& colony) {
  doorkit::Door& door = g.door;
  door.SetColor(2);
  door.WriteText("Name: ");
  door.SetColor(15);
  door.WriteLine(colony.name.str());
  RightEntry(door, "     Owner: ", g.store.PlayerName(colony.owner).substr(0, kOwnerWidth));

  door.SetColor(2);
  door.WriteText("#  Name            Daily     Total     Needed  ");
  RightEntry(door, " Factories: ", FormatNumber(colony.factories) + "  ");
  door.SetColor(2);
  door.WriteText("=  ==============  ========  ========  ========");
  // Efficiency is a fraction from 0 to 1: 2500 colonists with two factories give 0.5, shown as
  // 50%.
  RightEntry(door, "Efficiency: ", visit::FormatReal(Efficiency(colony) * 100) + "%");

  door.SetColor(15);
  for (int r = 1; r <= store::kCommodityCount; ++r) {
    // `r` counts from 1 for the name, daily figure and need, but the stock array counts from 0.
    door.WriteText(std::to_string(r) + "  " + FillRight(CommodityName(r), 14, '.') + "  " +
                   RightAligned(FormatNumber(DailyFigure(colony, r)), 8) + "  " +
                   RightAligned(FormatNumber(colony.stock[static_cast<std::size_t>(r - 1)]), 8) +
                   "  " + RightAligned(FormatNumber(PortNeed(colony, r)), 8));
    const Entry entry = RowEntry(colony, r);
    RightEntry(door, entry.label, entry.value);
  }
}

}  // namespace planets
