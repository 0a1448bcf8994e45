#pragma once
// The PC keyboard's byte stream built from what a terminal reports: plain bytes pass as
// they are; extended keys (arrows, F-keys, ALT-letters) become 0 and their scan code.
#include <cstdint>
#include <deque>
#include <optional>

namespace doorkit {

enum class PcKey : std::uint8_t {
  kUp = 72,
  kDown = 80,
  kLeft = 75,
  kRight = 77,
  kHome = 71,
  kEnd = 79,
  kPageUp = 73,
  kPageDown = 81,
  kInsert = 82,
  kDelete = 83,
  kShiftTab = 15,
  kF1 = 59,  // F1..F10 are 59..68
  kF11 = 133,
  kF12 = 134,
};

// The key for function key n (1..12), none for other numbers.
std::optional<PcKey> FunctionKey(int n);
// The scan code ALT gives together with a letter (either case) or a digit.
std::optional<std::uint8_t> AltScanCode(int ch);

// Terminals send ALT-x as ESC x, so an ESC is held until the next input shows whether it
// started an ALT key.
class PcKeyDecoder {
 public:
  // One character from the terminal, already in the PC character set.
  void Feed(std::uint8_t byte);
  void FeedKey(PcKey key);
  // Nothing more is waiting: a held ESC is a plain ESC.
  void EndOfInput();
  // The next byte of the PC key stream, -1 when none is ready.
  int Next();
  bool HasOutput() const { return !out_.empty(); }

 private:
  void Extended(std::uint8_t scanCode);
  void FlushEscape();

  bool escapeHeld_ = false;
  std::deque<std::uint8_t> out_;
};

}  // namespace doorkit
