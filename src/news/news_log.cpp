// The news as the caller reads them: the whole log, and his unread personal news.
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

// Added to a recipient's number once the news has been shown: 3 becomes 1003 and no longer matches
// the player. This needs player numbers below 1000.
constexpr std::int16_t kShownMark = 1000;

}  // namespace

void ShowNews(visit::Game& g) {
  doorkit::Door& door = g.door;
  const auto lines = store::ReadTextLines(g.store.PathOf(store::kNewsLogFile));
  if (!lines) {
    visit::Refuse(door, "No news at this time.");
    return;
  }
  door.SetColor(15);
  for (const std::string& line : *lines) {
    // Lines indented by two blanks get colour 15, the others colour 2.
    door.SetColor(line.starts_with("  ") ? 15 : 2);
    door.WriteLine(line);
  }
  door.SetColor(door.DefaultColor());
}

void ShowPlayerNews(visit::Game& g) {
  doorkit::Door& door = g.door;
  door.SetColor(9);
  door.WriteLine("What happened since your last logon:");
  door.SetColor(15);
  bool any = false;
  // Goes through the records from the first and shows those still addressed to the current player,
  // marking each as it goes, so the next logon does not repeat them.
  g.store.ForEachPlayerNews(1, [&](int n, store::PlayerNewsRecord& rec) {
    if (rec.recipient != g.store.currentPlayer) return;
    door.WriteLine(rec.text.str());
    g.store.UpdatePlayerNews(n, [&](store::PlayerNewsRecord& fresh) {
      // Tested again on the record being updated, so one that is already marked is not raised a
      // second time, to 2003.
      if (fresh.recipient != g.store.currentPlayer) return false;
      fresh.recipient = static_cast<std::int16_t>(fresh.recipient + kShownMark);
      return true;
    });
    any = true;
  });
  if (!any) door.WriteLine("No news.");
  door.SetColor(door.DefaultColor());
}

}  // namespace news
