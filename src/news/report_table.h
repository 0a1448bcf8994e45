#pragma once
// What the computer's reports share: the table layout, and the sweep over every sector
// that finds colonies and ports through the colony-value file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/comp.h"
#include "store/records.h"

namespace doorkit {
class Door;
}
namespace store {
class Store;
}

namespace news {

// Every sector 1..2000 holding a colony or a port, in order, with its colony-value record.
void ForEachColonyValue(store::Store& store,
                        const std::function<void(int, const store::ColonyValueRecord&)>& visit);
// The sectors whose colony or port `player` owns, in order.
std::vector<int> OwnedColonies(store::Store& store, int player);

// Green empty line, header and underline, then "Standby..." in light grey for the first
// row (in white) to overwrite.
void BeginTable(doorkit::Door& door, std::string_view header, std::string_view underline);
// The title in light cyan, then BeginTable.
void BeginReport(doorkit::Door& door, std::string_view title, std::string_view header,
                 std::string_view underline);
// Without rows, `none` in light grey and the default colour; with rows nothing.
void EndReport(doorkit::Door& door, bool anyRows, std::string_view none);

// One report row: fields each followed by two blanks, then "*".
class ReportRow {
 public:
  explicit ReportRow(int sector);
  ReportRow& Name(std::string_view name);  // cut or filled to 15
  ReportRow& Number(store::Comp n, std::size_t width);
  ReportRow& Field(std::string_view text);
  void Write(doorkit::Door& door);

 private:
  std::string text_;
};

}  // namespace news
