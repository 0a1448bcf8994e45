#pragma once
// One typed line, as the host reads a name or a password before the door takes over:
// printable characters (bytes from 0x80 up are kept as typed, so a name with letters
// the rules do not allow is refused rather than silently changed), Backspace and
// Delete take back one character, terminal key
// sequences (arrows and the like) are skipped, a line ends at CR, LF or CR LF.
#include <cstddef>
#include <string>

namespace host {

class LineEditor {
 public:
  // Takes one byte; appends what the caller should see to `echo`. True when the line
  // is complete.
  bool Feed(char c, std::string& echo);
  const std::string& line() const { return line_; }
  // Starts the next line, of at most `maxLength` characters, echoed as stars when
  // `secret`. The LF or NUL a telnet client sends after CR belongs to the line before
  // and is skipped.
  void Start(std::size_t maxLength, bool secret);

 private:
  enum class Escape { kNone, kStarted, kSequence };
  std::size_t maxLength_ = 0;
  bool secret_ = false;
  std::string line_;
  Escape escape_ = Escape::kNone;
  bool afterCr_ = false;
};

}  // namespace host
