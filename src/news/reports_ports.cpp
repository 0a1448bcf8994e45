// Every port in a range of sectors: what it buys and what it sells, and how much.
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "news/report_table.h"
#include "news/reports.h"
#include "store/commodities.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"

namespace news {
namespace {

// The need without its sign, taken from the text so the most negative comp is safe.
std::string Magnitude(store::Comp need) {
  std::string text = visit::FormatNumber(need);
  if (text.front() == '-') text.erase(0, 1);
  return text;
}

}  // namespace

void CompletePortReport(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Complete Port Report>");
  door.SetColor(2);
  door.WriteLine("");
  door.WriteText("Starting sector number ? ");
  door.SetColor(15);
  // Unsigned: a typed minus sign gives a number far above the last sector.
  const int start = door.ReadWord();
  door.SetColor(2);
  door.WriteText("Ending sector number ? ");
  door.SetColor(15);
  const int end = door.ReadWord();
  door.SetColor(2);
  if (start == 0 || end < start || end > store::kSectorCount) {
    visit::Refuse(door, "Invalid.");
    return;
  }

  BeginTable(door, "Sect  Name             Farming    Metals     Industry   Energy     Prd-Inc",
             "====  ===============  =========  =========  =========  =========  =========");
  store::Store& store = g.store;
  bool any = false;
  visit::SectorBatch batch(store);
  // The sector is refreshed before its record is decoded, as a single read would be.
  auto isPort = [&store](int n) {
    store.RefreshSector(n);
    return store.SectorHas(n, store::kFlagPort);
  };
  store.ScanColonies(start, end, [&](int n, const store::ColonyRecord& port) {
    ReportRow row(n);
    row.Name(port.name.str());
    for (int r = 1; r <= store::kCommodityCount; ++r) {
      const store::Comp need = store::PortNeed(port, r);
      row.Field((need < 0 ? "S " : "B ") + doorkit::RightAligned(Magnitude(need), 7));
    }
    row.Write(door);
    any = true;
  }, isPort);
  EndReport(door, any, "No ports detected.");
}

}  // namespace news
