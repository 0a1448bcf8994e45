#pragma once
// PPR.VTL, the sysop's production report of a daily run: built in memory while the run
// works and written out in one piece. Nothing in the game reads it back.
#include <array>
#include <string>
#include <string_view>

#include "store/comp.h"
#include "store/data_file.h"
#include "store/records.h"

namespace store {
class Store;
}

namespace maintenance {

// What one colony consumed, produced and earned today.
struct ColonyDay {
  std::array<store::Comp, store::kCommodityCount> consumed{};
  std::array<store::Comp, store::kCommodityCount> produced{};
  store::Comp income = 0;
};

class ProductionReport {
 public:
  // A report made with keep = false takes every line and keeps none: for a pass that
  // only needs the figures.
  explicit ProductionReport(bool keep = true) : keep_(keep) {}
  void Line(std::string_view text);
  // "$" and the sector, an empty line and the column heads.
  void SectorHeading(int sector);
  // The five commodity lines, the money line and an empty line.
  void ColonyFigures(const store::ColonyRecord& rec, const ColonyDay& day);
  void Migration(int sector, store::Comp change);
  void Append(const ProductionReport& other) { text_ += other.text_; }
  const std::string& text() const { return text_; }

 private:
  bool keep_;
  std::string text_;
};

// Creates PPR.VTL, or empties the one of the last run. Done before the run changes any
// colony, so a report that cannot be written stops the run with nothing changed.
class ReportFile {
 public:
  explicit ReportFile(store::Store& store);
  void Write(const ProductionReport& report);

 private:
  store::DataFile file_;
};

}  // namespace maintenance
