#include "host/web/web_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "doorkit/cp437.h"

namespace host {

namespace {

constexpr off_t kMaxFileBytes = 4 << 20;

// Control characters would be no text; they show as the dots the game shows.
std::string Shown(std::string_view cp437) {
  std::string text(cp437);
  for (char& c : text)
    if (static_cast<std::uint8_t>(c) < 32 || c == 127) c = '.';
  return doorkit::Cp437ToUtf8(text);
}

}  // namespace

void AppendHtml(std::string& out, std::string_view cp437) {
  for (const char c : Shown(cp437)) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string Html(std::string_view cp437) {
  std::string out;
  AppendHtml(out, cp437);
  return out;
}

void AppendJson(std::string& out, std::string_view cp437) {
  out += '"';
  for (const char c : Shown(cp437)) {
    // Characters a page would take as markup are escaped too, so the JSON can be
    // placed in any page as it is.
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  out += '"';
}

namespace {

// Reads into `bytes` from `offset` until it is full or the file ends; keeps what was read.
void ReadInto(int fd, std::uint64_t offset, std::vector<std::uint8_t>& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    ReadInto(fd, 0, bytes);
  }
  close(fd);
  return bytes;
}

std::vector<std::uint8_t> ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t length) {
  std::vector<std::uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.resize(length);
    ReadInto(fd, offset, bytes);
  }
  close(fd);
  return bytes;
}

}  // namespace host
