// News: each line and record goes out at once, appended under the store's tail lock,
// so other nodes see it and the daily run's cut keeps it.
#include "news/news_log.h"

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/game_text.h"
#include "store/news_files.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace news {
namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::int16_t kShownMark = 1000;

}  // namespace

void LogNews(store::Store& store, const store::PlayerRecord& rec, const std::string& text) {
  std::string line = doorkit::ProperName(rec.alias.str()) + " " + text;
  if (doorkit::UpperCase(line).find("LOGGED ON") == std::string::npos) line = "    " + line;
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  store::AppendNewsLine(store, line);
}

void ShowNews(Game& g) {
  doorkit::Door& door = g.door;
  const auto lines = store::ReadTextLines(g.store.PathOf(store::kNewsLogFile));
  if (!lines) {
    visit::Refuse(door, "No news at this time.");
    return;
  }
  door.SetColor(15);
  for (const std::string& line : *lines) {
    door.SetColor(line.starts_with("  ") ? 15 : 2);
    door.WriteLine(line);
  }
  door.SetColor(door.DefaultColor());
}

void AddPlayerNews(store::Store& store, int n, const std::string& text) {
  store::PlayerNewsRecord rec;
  rec.recipient = static_cast<std::int16_t>(n);
  rec.text.set(text);  // cut to the field's 80 characters
  store.AppendPlayerNews(rec);
}

void ShowPlayerNews(Game& g) {
  doorkit::Door& door = g.door;
  door.SetColor(9);
  door.WriteLine("What happened since your last logon:");
  door.SetColor(15);
  bool any = false;
  g.store.ForEachPlayerNews(1, [&](int n, store::PlayerNewsRecord& rec) {
    if (rec.recipient != g.store.currentPlayer) return;
    door.WriteLine(rec.text.str());
    rec.recipient = static_cast<std::int16_t>(rec.recipient + kShownMark);
    g.store.WritePlayerNews(n, rec);
    any = true;
  });
  if (!any) door.WriteLine("No news.");
  door.SetColor(door.DefaultColor());
}

}  // namespace news
