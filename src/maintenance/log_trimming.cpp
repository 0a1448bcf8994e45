// The news files would grow without end: the public log keeps its last lines, the
// personal news only what its recipients have not seen yet.
#include <span>
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "maintenance/maintenance_steps.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/records.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

constexpr std::size_t kNewsLinesKept = 75;

constexpr const char* kNewsLog = "NEWS.VTL";
constexpr const char* kNewsCopy = "NEWS.BAK";
constexpr const char* kPlayerNewsCopy = "USERNEWS.BAK";

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// False when there is no log to trim.
bool TrimNewsLog(store::Store& s) {
  const std::string path = s.PathOf(kNewsLog);
  const auto lines = store::ReadTextLines(path);
  if (!lines) return false;
  const std::size_t first = lines->size() > kNewsLinesKept ? lines->size() - kNewsLinesKept : 0;
  std::string kept;
  for (std::size_t i = first; i < lines->size(); ++i) kept += (*lines)[i] + "\r\n";
  // Built under the copy's name and renamed over the log: there is always one whole
  // NEWS.VTL, whenever the run is stopped.
  store::DataFile file(path, s.PathOf(kNewsCopy));
  file.Create(Bytes(kept));
  file.CommitReplacing();
  return true;
}

// Unshown news of a player; shown ones carry 1000 added, the header 0 or 251.
bool StillToShow(const store::PlayerNewsRecord& rec) {
  return rec.recipient >= 1 && rec.recipient <= store::kPlayerCount;
}

void TrimPlayerNews(store::Store& s) {
  std::vector<std::uint8_t> bytes(store::PlayerNewsRecord::kEncodedSize);
  store::PlayerNewsRecord{}.Encode(
      std::span<std::uint8_t, store::PlayerNewsRecord::kEncodedSize>(bytes));
  s.ForEachPlayerNews(1, [&bytes](int, store::PlayerNewsRecord& rec) {
    if (!StillToShow(rec)) return;
    const std::size_t at = bytes.size();
    bytes.resize(at + store::PlayerNewsRecord::kEncodedSize);
    rec.Encode(std::span<std::uint8_t, store::PlayerNewsRecord::kEncodedSize>(bytes.data() + at,
                                                                               bytes.size() - at));
  });
  s.ReplacePlayerNews(bytes);
}

}  // namespace

void CheckLogFiles(store::Store& s) {
  for (const char* copy : {kNewsCopy, kPlayerNewsCopy}) {
    store::TouchMarker(s.PathOf(copy), true);
    store::TakeMarker(s.PathOf(copy));
  }
}

void TrimLogs(Game& g) {
  store::ShowProgress(g.door, "Cutting the log file down to size");
  if (!TrimNewsLog(g.store)) {
    store::ShowProgress(g.door, "Log file is empty");
    return;
  }
  TrimPlayerNews(g.store);
}

}  // namespace maintenance
