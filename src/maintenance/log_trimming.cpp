// The news files would grow without end: the public log keeps its last lines, the
// personal news only what its recipients have not seen yet.
#include <optional>
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "maintenance/maintenance_steps.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/news_files.h"
#include "store/records.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

constexpr std::size_t kNewsLinesKept = 75;

constexpr const char* kNewsCopy = "NEWS.BAK";
constexpr const char* kPlayerNewsCopy = "USERNEWS.BAK";

// The lines kept, or nullopt when there is no log to trim. The copy is renamed over the
// log: there is always one whole NEWS.VTL, whenever the run is stopped.
std::optional<std::size_t> TrimNewsLog(store::Store& s) {
  std::size_t kept = 0;
  const bool trimmed = store::RewriteNewsLog(s, [&kept](const std::vector<std::string>& lines) {
    const std::size_t first = lines.size() > kNewsLinesKept ? lines.size() - kNewsLinesKept : 0;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
    kept = lines.size() - first;
    return text;
  });
  if (!trimmed) return std::nullopt;
  return kept;
}

// Unshown news of a player; shown ones carry 1000 added, the header 0 or 251.
bool StillToShow(const store::PlayerNewsRecord& rec) {
  return rec.recipient >= 1 && rec.recipient <= store::kPlayerCount;
}

}  // namespace

void CheckLogFiles(store::Store& s) {
  for (const char* copy : {kNewsCopy, kPlayerNewsCopy}) {
    store::TouchMarker(s.PathOf(copy), true);
    store::TakeMarker(s.PathOf(copy));
  }
}

std::size_t TrimLogs(visit::Game& g) {
  store::ShowProgress(g.door, "Cutting the log file down to size");
  const std::optional<std::size_t> kept = TrimNewsLog(g.store);
  if (!kept) {
    store::ShowProgress(g.door, "Log file is empty");
    return 0;
  }
  g.store.ReplacePlayerNews(StillToShow);
  return *kept;
}

}  // namespace maintenance
