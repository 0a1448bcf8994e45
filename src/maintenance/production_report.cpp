#include "maintenance/production_report.h"

#include <array>
#include <charconv>
#include <span>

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

// Appends `text` right-aligned in `width` columns (longer text is kept whole).
void AppendRight(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// The digits of n in `buffer`.
std::string_view Digits(store::Comp n, std::array<char, 24>& buffer) {
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// name.......  produce  colonist-used  inventory, in the report's fixed columns, and the
// line end; appended in place, as a run writes thousands of these.
void AppendFigureLine(std::string& out, std::string_view name, std::string_view produce,
                      std::string_view used, store::Comp inventory) {
  std::array<char, 24> digits;
  out += name;
  if (name.size() < 14) out.append(14 - name.size(), '.');
  out += "  ";
  AppendRight(out, produce, 8);
  out += "  ";
  AppendRight(out, used, 13);
  out += "  ";
  AppendRight(out, Digits(inventory, digits), 9);
  out += "\r\n";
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
  std::array<char, 24> produced;
  std::array<char, 24> consumed;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i)
    AppendFigureLine(text_, store::kCommodities[i].name, Digits(day.produced[i], produced),
                     Digits(day.consumed[i], consumed), rec.stock[i]);
  AppendFigureLine(text_, "Money", Digits(day.income, produced), "", rec.money);
  Line("");
}

void ProductionReport::Migration(int sector, store::Comp change) {
  Line(SectorLine(sector));
  Line("COLONIST MIGRATION: " + Number(change));
}

// Appended in place: a run makes thousands of purchases.
void ProductionReport::Purchase(std::string_view device, int newClass) {
  if (newClass == 1) {
    text_ += "Purchased a ";
    text_ += device;
  } else {
    std::array<char, 24> digits;
    text_ += "Upgraded a ";
    text_ += device;
    text_ += " to class ";
    text_ += Digits(newClass, digits);
  }
  text_ += "\r\n";
}

// The pending name is the report's own: creating truncates the last run's report in
// place, and the file never needs a second name.
ReportFile::ReportFile(store::Store& store)
    : file_(store.PathOf(kReportFile), store.PathOf(kReportFile)) {
  file_.Create({});
}

void ReportFile::Write(std::initializer_list<std::string_view> parts) {
  std::uint64_t offset = 0;
  for (const std::string_view part : parts) {
    file_.Write(offset, std::span(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()));
    offset += part.size();
  }
  file_.Close();
}

}  // namespace maintenance
