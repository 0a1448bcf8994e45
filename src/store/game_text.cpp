/*
 * Loads a whole text file into memory and splits it into lines, and prints coloured status lines
 * on a door's local screen. The reader signals failure with an empty optional and leaves the cause
 * in errno, so a caller must look at errno before making other library calls.
 */
#include "store/game_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "doorkit/door.h"

namespace store {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                      &std::fclose);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
  if (std::ferror(file.get())) {
    // EIO stands in when errno is 0, so a failed read still reports a cause.
    const int error = errno != 0 ? errno : EIO;
    file.reset();
    errno = error;  // closing must not hide why the read failed
    return std::nullopt;
  }

  if (const auto eof = bytes.find('\x1A'); eof != std::string::npos) bytes.resize(eof);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    std::size_t length = end - start;
    // Just one CR is dropped, and before the cut, so it takes no room in the 255 characters.
    if (length > 0 && bytes[start + length - 1] == '\r') --length;
    lines.push_back(bytes.substr(start, std::min(length, kMaxTextLine)));
    // A final LF adds no empty line: a, LF gives one line, while a, LF, LF gives two.
    start = last ? end : end + 1;
  }
  return lines;
}

void ShowProgress(doorkit::Door& door, std::string_view text, bool inPlace) {
  door.LocalSetColor(15);
  door.LocalWrite(" \xFE ");
  door.LocalSetColor(2);
  if (inPlace) {
    door.LocalWrite(text);
    door.LocalWrite("\r");
  } else {
    door.LocalWriteLine(text);
  }
}

}  // namespace store
