// Each line and record goes out at once, appended under the store's tail lock, so other
// nodes see it and the daily run's cut keeps it.
#include "visit/news_writers.h"

#include "doorkit/text_helpers.h"
#include "store/news_files.h"
#include "store/store.h"

namespace news {
namespace {

constexpr std::size_t kMaxLine = 255;

}  // namespace

void LogNews(store::Store& store, const store::PlayerRecord& rec, const std::string& text) {
  std::string line = doorkit::ProperName(rec.alias.str()) + " " + text;
  if (doorkit::UpperCase(line).find("LOGGED ON") == std::string::npos) line = "    " + line;
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  store::AppendNewsLine(store, line);
}

void AddPlayerNews(store::Store& store, int n, const std::string& text) {
  store::PlayerNewsRecord rec;
  rec.recipient = static_cast<std::int16_t>(n);
  rec.text.set(text);  // cut to the field's 80 characters
  store.AppendPlayerNews(rec);
}

}  // namespace news
