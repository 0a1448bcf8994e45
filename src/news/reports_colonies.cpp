// The owner reports on colonies and ports: stocks, and what each one has over or lacks.
#include <functional>

#include "doorkit/door.h"
#include "news/report_table.h"
#include "news/reports.h"
#include "store/commodities.h"
#include "store/store.h"
#include "visit/game.h"

namespace news {
namespace {

constexpr const char* kHeader =
    "Sect  Name             Farming  Metals   Indstry  Energy   Prd-Inc  O";
constexpr const char* kUnderline =
    "====  ===============  =======  =======  =======  =======  =======  =";
constexpr const char* kNoColonies = "You own no colonies/ports.";
constexpr std::size_t kColumn = 7;

// One row per owned colony or port; true when there was any.
bool ColonyRows(visit::Game& g, std::string_view title,
                const std::function<store::Comp(const store::ColonyRecord&, int)>& figure) {
  BeginReport(g.door, title, kHeader, kUnderline);
  const std::vector<int> owned = OwnedColonies(g.store, g.store.currentPlayer);
  for (int n : owned) {
    store::ColonyRecord colony;
    g.store.ReadColony(n, colony);
    ReportRow row(n);
    row.Name(colony.name.str());
    for (int r = 1; r <= store::kCommodityCount; ++r) row.Number(figure(colony, r), kColumn);
    row.Write(g.door);
  }
  EndReport(g.door, !owned.empty(), kNoColonies);
  return !owned.empty();
}

}  // namespace

void InventoryReport(visit::Game& g) {
  ColonyRows(g, "<Inventory Report>", [](const store::ColonyRecord& colony, int r) {
    return colony.stock[static_cast<std::size_t>(r - 1)];
  });
}

void TradeReport(visit::Game& g) {
  const bool any = ColonyRows(g, "<Trade/Requirement Report>",
                              [](const store::ColonyRecord& colony, int r) {
                                // Negated through the real type: a saturated need stays in range.
                                return store::RoundComp(
                                    -static_cast<long double>(store::PortNeed(colony, r)));
                              });
  if (!any) return;
  g.door.SetColor(7);
  g.door.WriteLine("");
  g.door.WriteLine("(Positive numbers indicate surplus; Negetives indicate requirements)");
  g.door.SetColor(g.door.DefaultColor());
}

}  // namespace news
