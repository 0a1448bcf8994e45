/*
 * Converts text between the game's CP437 bytes and the terminal's UTF-8, and reads numbers and
 * fits columns for the commands. Towards the display each byte is converted without a failure
 * result; towards the game, text that is malformed or has no CP437 byte gives nullopt, so the
 * caller can refuse it whole.
 */
#include "admin/display_text.h"

#include <charconv>

#include "doorkit/cp437.h"
#include "doorkit/text_helpers.h"

namespace admin {
namespace {

// Puts six bits in each following byte and the rest in the lead byte: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Printable ASCII is the same in both sets. Control bytes, 0x7F and the upper half go through
    // the table.
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      AppendUtf8(out, doorkit::Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::optional<std::string> Cp437FromUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t ch = 0;
    if (lead < 0x80) {
      ch = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      ch = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // The last byte needed is at i + extra and must lie inside the text: a two-byte lead at index
    // 4 of 5 bytes is cut short.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      ch = (ch << 6) | (next & 0x3F);
    }
    i += std::size_t(extra) + 1;
    if (ch < 0x20 || ch == 0x7F) return std::nullopt;  // no control bytes in game text
    const int byte = doorkit::UnicodeToCp437(ch);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

std::string DisplayName(std::string_view cp437) {
  return Utf8FromCp437(doorkit::ProperName(std::string(cp437)));
}

std::optional<store::Comp> ParseComp(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  // from_chars does not accept a leading plus sign, so it is dropped here.
  if (digits.front() == '+') digits.remove_prefix(1);
  store::Comp value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // All of the text must be used up: 12a fails, as do a lone plus and a number too large for Comp.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Width counts code points, not bytes: a four-byte "Zoé" in width 5 gets two spaces.
std::string Column(std::string_view utf8, std::size_t width) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) {
      // Stops only where a new character begins, so the last one kept has all its bytes. It also
      // keeps count from passing width, so the subtraction below cannot wrap.
      if (count == width) break;
      ++count;
    }
    out += utf8[i];
  }
  out.append(width - count, ' ');
  return out;
}

}  // namespace admin
