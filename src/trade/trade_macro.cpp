#include "trade/trade_macro.h"

#include <algorithm>
#include <string>

#include "doorkit/door.h"
#include "store/store.h"
#include "trade/port_prices.h"
#include "trade/trade_macro_pair.h"
#include "visit/course.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace trade {
namespace {

constexpr std::size_t kMaxMacro = 255;

// The macro as it may be kept: a long trip is cut off at 255 keys.
std::string Fitted(std::string macro) {
  if (macro.size() > kMaxMacro) macro.resize(kMaxMacro);
  return macro;
}

std::string PortSteps(int sell, int buy) {
  return "PC;S" + std::to_string(sell) + ";B" + std::to_string(buy) + ";Q;";
}

// The moves after `from` up to `to`; false when the autopilot cannot connect them.
bool AppendCourse(visit::Game& g, int from, int to, std::string& macro) {
  visit::Course course{};
  if (!visit::PlotCourse(g.store, from, to, course)) {
    visit::Refuse(g.door, "Autopilot can not connect these two sectors.");
    g.door.ClearStackedCommands();
    return false;
  }
  for (std::size_t k = 1; k < course.size() && course[k] != 0; ++k) {
    macro += "M;" + std::to_string(course[k]) + ";";
  }
  return true;
}

}  // namespace

void CreateTradingMacro(visit::Game& g) {
  doorkit::Door& door = g.door;
  store::Store& s = g.store;
  visit::ShowHeading(door, "<Trade Macro>");
  door.SetColor(2);
  door.WriteLine("");
  door.WriteText("Trade from current sector to what sector number ? ");
  door.SetColor(15);
  const int target = door.ReadWord();
  door.SetColor(door.DefaultColor());
  if (target == 0 || target > store::kSectorCount) {
    visit::Refuse(door, "<Abort>");
    return;
  }
  const int here = s.currentSector;
  s.RefreshSector(target);
  s.RefreshSector(here);
  if (!s.SectorHas(target, store::kFlagPort) || !s.SectorHas(here, store::kFlagPort)) {
    visit::Refuse(door, "Both sectors must have a port in them!");
    return;
  }
  store::ColonyRecord x;
  store::ColonyRecord y;
  s.ReadColony(here, x);
  s.ReadColony(target, y);
  const TradePair pair = BestTradePair(x, y);
  if (pair.outbound == 0 || pair.inbound == 0) {
    visit::Refuse(door, "Two way trading is not possible between these ports.");
    return;
  }
  // At X sell what comes from Y and buy what goes there; the reverse at Y. A course
  // that cannot be plotted leaves the macro as far as it got.
  std::string macro = PortSteps(pair.inbound, pair.outbound);
  bool complete = AppendCourse(g, here, target, macro);
  if (complete) {
    macro += PortSteps(pair.outbound, pair.inbound);
    complete = AppendCourse(g, target, here, macro);
  }
  std::string keys = Fitted(macro);
  door.SetMacro(keys);
  if (!complete) return;
  std::replace(keys.begin(), keys.end(), ';', '\r');
  door.SetMacro(keys);
  door.SetColor(10);
  door.WriteLine(std::string("Macro created: ") + CommodityOf(pair.outbound).name + " and " +
                 CommodityOf(pair.inbound).name + ". Est. Profit: " +
                 visit::FormatNumber(pair.profit) + " credits.");
  door.SetColor(door.DefaultColor());
}

}  // namespace trade
