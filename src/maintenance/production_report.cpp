#include "maintenance/production_report.h"

#include <span>

#include "doorkit/text_helpers.h"
#include "store/commodities.h"
#include "store/store.h"

namespace maintenance {
namespace {

constexpr const char* kReportFile = "PPR.VTL";

std::string Number(store::Comp n) { return std::to_string(n); }

// "$" and the sector: the line that starts every sector's part of the report. (Built by
// appending: gcc 12 warns falsely about "$" + std::to_string in optimised builds.)
std::string SectorLine(int sector) {
  std::string line = "$";
  line += std::to_string(sector);
  return line;
}

// name.......  produce  colonist-used  inventory, in the report's fixed columns.
std::string FigureLine(std::string_view name, const std::string& produce,
                       const std::string& used, store::Comp inventory) {
  return doorkit::FillRight(name, 14, '.') + "  " + doorkit::RightAligned(produce, 8) + "  " +
         doorkit::RightAligned(used, 13) + "  " + doorkit::RightAligned(Number(inventory), 9);
}

}  // namespace

void ProductionReport::Line(std::string_view text) {
  text_ += text;
  text_ += "\r\n";
}

void ProductionReport::SectorHeading(int sector) {
  Line(SectorLine(sector));
  Line("");
  Line("Name            Produce  Colonist-Used  Inventory");
  Line("--------------  -------  -------------  ---------");
}

void ProductionReport::ColonyFigures(const store::ColonyRecord& rec, const ColonyDay& day) {
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i)
    Line(FigureLine(store::kCommodities[i].name, Number(day.produced[i]), Number(day.consumed[i]),
                    rec.stock[i]));
  Line(FigureLine("Money", Number(day.income), "", rec.money));
  Line("");
}

void ProductionReport::Migration(int sector, store::Comp change) {
  Line(SectorLine(sector));
  Line("COLONIST MIGRATION: " + Number(change));
}

// The pending name is the report's own: creating truncates the last run's report in
// place, and the file never needs a second name.
ReportFile::ReportFile(store::Store& store)
    : file_(store.PathOf(kReportFile), store.PathOf(kReportFile)) {
  file_.Create({});
}

void ReportFile::Write(const ProductionReport& report) {
  const std::string& text = report.text();
  file_.Write(0, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  file_.Close();
}

}  // namespace maintenance
