/*
 * Gives the computer's reports a common sweep over the sectors and a common table layout.
 * ForEachColonyValue hands each sector with a colony or port to a callback, and OwnedColonies
 * filters that sweep by owner. A report opens with BeginReport, or BeginTable if it shows its own
 * heading, writes its rows through ReportRow, and closes with EndReport, telling it whether there
 * were any rows.
 */
#include "news/report_table.h"

#include "doorkit/door.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"

namespace news {
namespace {

constexpr std::size_t kNameWidth = 15;

}  // namespace

void ForEachColonyValue(store::Store& store,
                        const std::function<void(int, const store::ColonyValueRecord&)>& visit) {
  visit::SectorBatch batch(store);
  store.ScanColonyValues(1, store::kSectorCount, [&](int n, const store::ColonyValueRecord& read) {
    // The flags decide whether the record counts, so the sector is refreshed before they are
    // tested.
    store.RefreshSector(n);
    if (!store.SectorHas(n, store::kFlagColony) && !store.SectorHas(n, store::kFlagPort)) return;
    // The scanned record is const; the copy can take a freshly computed value.
    store::ColonyValueRecord value = read;
    if (value.value == 0) store.ReadColonyValue(n, value);  // computes one never computed
    visit(n, value);
  });
}

std::vector<int> OwnedColonies(store::Store& store, int player) {
  std::vector<int> owned;
  ForEachColonyValue(store, [&](int n, const store::ColonyValueRecord& value) {
    if (value.owner == player) owned.push_back(n);
  });
  return owned;
}

void BeginTable(doorkit::Door& door, std::string_view header, std::string_view underline) {
  door.SetColor(2);
  door.WriteLine("");
  door.WriteLine(header);
  door.WriteLine(underline);
  door.SetColor(7);
  door.WriteText("Standby...\r");
  door.SetColor(15);
}

void BeginReport(doorkit::Door& door, std::string_view title, std::string_view header,
                 std::string_view underline) {
  visit::ShowHeading(door, title);
  BeginTable(door, header, underline);
}

void EndReport(doorkit::Door& door, bool anyRows, std::string_view none) {
  // With rows the colour stays as the last row left it, so a caller that writes more sets its own.
  if (anyRows) return;
  door.SetColor(7);
  door.WriteLine(none);
  door.SetColor(door.DefaultColor());
}

ReportRow::ReportRow(int sector) {
  // Room for a whole screen row, so the fields never make the text grow.
  text_.reserve(96);
  Number(sector, 4);
}

ReportRow& ReportRow::Name(std::string_view name) {
  // Cutting first keeps the fill below from going negative: a 22-character name leaves 15 and a
  // fill of 0.
  name = name.substr(0, kNameWidth);
  text_ += name;
  text_.append(kNameWidth - name.size(), ' ');
  text_ += "  ";
  return *this;
}

// A number wider than its column is not cut but shifts the rest of the row.
ReportRow& ReportRow::Number(store::Comp n, std::size_t width) {
  const std::string number = visit::FormatNumber(n);
  if (number.size() < width) text_.append(width - number.size(), ' ');
  return Field(number);
}

ReportRow& ReportRow::Field(std::string_view text) {
  text_ += text;
  text_ += "  ";
  return *this;
}

void ReportRow::Write(doorkit::Door& door) {
  // The closing star is put on for the write only; the row stays as it was.
  text_ += '*';
  door.WriteLine(text_);
  text_.pop_back();
}

}  // namespace news
