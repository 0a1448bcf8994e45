#pragma once
// PPR.VTL, the sysop's production report of a daily run: built in memory while the run
// works and written out in one piece. Nothing in the game reads it back.
#include <array>
#include <cstddef>
#include <initializer_list>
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
  void Line(std::string_view text);
  // "$" and the sector, an empty line and the column heads.
  void SectorHeading(int sector);
  // The five commodity lines, the money line and an empty line.
  void ColonyFigures(const store::ColonyRecord& rec, const ColonyDay& day);
  void Migration(int sector, store::Comp change);
  // "Purchased a" device, or "Upgraded a" device "to class" n above class 1.
  void Purchase(std::string_view device, int newClass);
  void Append(std::string_view text) { text_ += text; }
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Creates PPR.VTL, or empties the one of the last run. Done before the run changes any
// colony, so a report that cannot be written stops the run with nothing changed.
class ReportFile {
 public:
  explicit ReportFile(store::Store& store);
  // The report's parts in order, each written where the last ended: the parts are
  // built apart and never copied into one.
  void Write(std::initializer_list<std::string_view> parts);

 private:
  store::DataFile file_;
};

}  // namespace maintenance
