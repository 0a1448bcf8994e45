#include "doorkit/event_log.h"

#include <cstdio>
#include <memory>

#include "doorkit/clock.h"

namespace doorkit {

void EventLog::Open(std::string path, Clock* clock) {
  path_ = std::move(path);
  clock_ = clock;
}

void EventLog::Write(std::string_view event) {
  if (!IsOpen()) return;
  const DateTime t = clock_->Now();
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string line = stamp;
  line += source_;
  line += ": ";
  bool lastBlank = false;
  for (const char c : event) {
    const bool control = static_cast<unsigned char>(c) < 32 || c == 127;
    if (control && (lastBlank || line.back() == ' ')) continue;
    line += control ? ' ' : c;
    lastBlank = control;
  }
  while (line.back() == ' ') line.pop_back();
  line += '\n';
  // Opened for each line, so every node's lines land whole at the end (append mode) and
  // a sysop may move the file away at any time.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path_.c_str(), "ab"), &std::fclose);
  if (!file) return;
  std::setvbuf(file.get(), nullptr, _IOFBF, line.size() + 1);
  std::fwrite(line.data(), 1, line.size(), file.get());
}

}  // namespace doorkit
