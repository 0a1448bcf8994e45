/*
 * Builds one typed line from single bytes, with Feed remembering between calls whether it stands
 * inside a key sequence or just behind a CR.
 */
#include "host/line_editor.h"

namespace host {

bool LineEditor::Feed(char c, std::string& echo) {
  const auto byte = static_cast<unsigned char>(c);
  // The line was already complete at the CR, so its LF or NUL arrives after Start, which therefore
  // leaves afterCr_ alone.
  if (afterCr_) {
    afterCr_ = false;
    if (byte == '\n' || byte == 0) return false;
  }
  switch (escape_) {
    case Escape::kStarted:
      escape_ = (byte == '[' || byte == 'O') ? Escape::kSequence : Escape::kNone;
      return false;
    case Escape::kSequence:
      // The final byte is swallowed too: in ESC [ D the D ends the sequence and never reaches the
      // line.
      if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::kNone;
      return false;
    case Escape::kNone:
      break;
  }
  if (byte == '\r' || byte == '\n') {
    afterCr_ = byte == '\r';
    echo += "\r\n";
    return true;
  }
  if (byte == 27) {
    escape_ = Escape::kStarted;
    return false;
  }
  if (byte == 8 || byte == 127) {
    if (!line_.empty()) {
      // A UTF-8 letter goes back whole: its continuation bytes and its first.
      while (line_.size() > 1 && (static_cast<unsigned char>(line_.back()) & 0xC0) == 0x80) line_.pop_back();
      line_.pop_back();
      echo += "\b \b";
    }
    return false;
  }
  // Bytes beyond the limit are dropped without an echo, so the screen matches the line.
  if (byte < 32 || byte == 127 || line_.size() >= maxLength_) return false;
  line_ += c;
  echo += secret_ ? '*' : c;
  return false;
}

void LineEditor::Start(std::size_t maxLength, bool secret) {
  maxLength_ = maxLength;
  secret_ = secret;
  line_.clear();
  escape_ = Escape::kNone;
}

}  // namespace host
