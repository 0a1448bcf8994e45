/*
 * Prints a port's trade table and the player's credits with his free cargo space. The table is
 * drawn from the record passed in and is only as fresh as that copy. ShowCreditsAndHolds loads the
 * player again first, so its figures follow earlier changes.
 */
#include "trade/port_listing.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "trade/port_prices.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace trade {
namespace {

constexpr std::size_t kNameWidth = 14;
// Both widths match the rules under the table's headings, 14 and 10 characters, so change them
// together.
constexpr std::size_t kQuantityWidth = 10;

// The name with its first letter in capitals, dotted out to the column width.
std::string ListedName(int r) {
  std::string name = CommodityOf(r).name;
  // Only a plain a to z is shifted: 'f' becomes 'F', and anything else stays as it is.
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return doorkit::FillRight(name, kNameWidth, '.');
}

// |n| without negating: the most negative comp has no positive counterpart.
std::string Magnitude(store::Comp n) {
  std::string text = visit::FormatNumber(n);
  if (text[0] == '-') text.erase(0, 1);
  return text;
}

}  // namespace

void ShowPortListing(visit::Game& g, const store::ColonyRecord& port) {
  doorkit::Door& door = g.door;
  door.SetColor(2);
  door.WriteLine("");
  door.WriteLine("#  Name            Status   Qty");
  door.WriteLine("=  ==============  =======  ==========");
  for (int r = 1; r <= store::kCommodityCount; ++r) {
    // Positive is what the port still wants, negative its surplus; 0 is listed as Selling with a
    // quantity of 0.
    const store::Comp need = PortNeed(port, r);
    door.SetColor(7);
    door.WriteText(std::to_string(r) + "  ");
    door.SetColor(15);
    door.WriteText(ListedName(r) + "  ");
    door.SetColor(7);
    door.WriteText(need > 0 ? "Buying   " : "Selling  ");
    door.SetColor(15);
    door.WriteLine(doorkit::FillRight(Magnitude(need), kQuantityWidth));
  }
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
}

void ShowCreditsAndHolds(visit::Game& g) {
  store::Store& s = g.store;
  s.LoadCurrentPlayer();
  g.door.SetColor(14);
  g.door.WriteLine("You have " + visit::FormatNumber(s.player.credits) + " credits and " +
                   visit::FormatNumber(visit::EmptyHolds(s.player)) +
                   " empty cargo holds.");
}

}  // namespace trade
