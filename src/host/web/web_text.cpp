#include "host/web/web_text.h"

#include <cstdint>

#include "doorkit/cp437.h"

namespace host {

namespace {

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

}  // namespace host
