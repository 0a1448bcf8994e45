/*
 * Turns the game's code page 437 text into UTF-8 for plain text, HTML or JSON, and reads whole
 * files into memory. The three writers share CodeOf and AppendCode and differ only in what they
 * escape; each appends to the caller's string.
 */
#include "host/web_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "doorkit/cp437.h"

namespace host {

namespace {

constexpr off_t kMaxFileBytes = 4 << 20;

// Control characters become dots here, so the writers never emit a raw line break or tab.
char32_t CodeOf(char c) {
  const auto byte = static_cast<std::uint8_t>(c);
  return byte < 32 || byte == 127 ? U'.' : doorkit::Cp437ToUnicode(byte);
}

void AppendCode(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// Escapes nothing, so text bound for a page belongs in AppendHtml instead.
void AppendUtf8(std::string& out, std::string_view cp437) {
  for (const char c : cp437) AppendCode(out, CodeOf(c));
}

void AppendHtml(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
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
        AppendCode(out, CodeOf(c));
    }
  }
}

std::string Html(std::string_view cp437) {
  std::string out;
  AppendHtml(out, cp437);
  return out;
}

// Writes the surrounding quotes itself, so the caller must not add any.
void AppendJson(std::string& out, std::string_view cp437) {
  out += '"';
  for (const char c : cp437) {
    // Only the backslash is added here; the character itself follows through the last branch
    // below, so a"b becomes "a\"b". Control characters need no escape of their own, since CodeOf
    // has made them dots.
    if (c == '"' || c == '\\') out += '\\';
    // Characters a page would take as markup are escaped too, so the JSON can be
    // placed in any page as it is.
    if (c == '<') out += "\\u003c";
    else if (c == '>') out += "\\u003e";
    else if (c == '&') out += "\\u0026";
    else AppendCode(out, CodeOf(c));
  }
  out += '"';
}

// A missing, oversized or irregular file gives the same empty result as an empty one, so callers
// cannot tell them apart.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // Drops the unread tail if the file shrank or a read failed, so the size counts only bytes
    // really read.
    bytes.resize(got);
  }
  close(fd);
  return bytes;
}

}  // namespace host
