/*
 * Turns terminal input into the PC key stream, queued in out_ until Next takes it. Feed and
 * FeedKey add input, and a held ESC stays out of the queue until later input or EndOfInput settles
 * it. Callers must therefore report the end of waiting input, or a lone ESC is not delivered.
 */
#include "doorkit/pc_keys.h"

#include <array>

#include "doorkit/control_keys.h"

namespace doorkit {

namespace {

// What the Backspace key sends on most Linux terminals.
constexpr std::uint8_t kDeleteByte = 127;

// Scan codes of A..Z with ALT held, from the keyboard's physical rows.
constexpr std::array<std::uint8_t, 26> kAltLetters = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

}  // namespace

std::optional<PcKey> FunctionKey(int n) {
  // F1..F10 have consecutive codes, so F10 is 59 + 10 - 1 = 68; F11 and F12 lie apart.
  if (n >= 1 && n <= 10) return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + n - 1);
  if (n == 11) return PcKey::kF11;
  if (n == 12) return PcKey::kF12;
  return std::nullopt;
}

std::optional<std::uint8_t> AltScanCode(int ch) {
  if (ch >= 'a' && ch <= 'z') return kAltLetters[static_cast<std::size_t>(ch - 'a')];
  if (ch >= 'A' && ch <= 'Z') return kAltLetters[static_cast<std::size_t>(ch - 'A')];
  // ALT-1..ALT-9 give 120..128, and 0 follows 9 as on the keyboard's digit row.
  if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + (ch - '1'));
  if (ch == '0') return std::uint8_t{129};
  return std::nullopt;
}

void PcKeyDecoder::Feed(std::uint8_t byte) {
  if (byte == kDeleteByte) byte = kBackspace;
  if (escapeHeld_) {
    if (auto scan = AltScanCode(byte)) {
      escapeHeld_ = false;
      Extended(*scan);
      return;
    }
    // The ESC was a key of its own and must go out before this byte. A second ESC is then held in
    // turn: 27, 27, 'x' gives 27, 0, 45.
    FlushEscape();
  }
  if (byte == kEscape) {
    escapeHeld_ = true;
    return;
  }
  out_.push_back(byte);
}

void PcKeyDecoder::FeedKey(PcKey key) {
  FlushEscape();
  Extended(static_cast<std::uint8_t>(key));
}

void PcKeyDecoder::EndOfInput() { FlushEscape(); }

int PcKeyDecoder::Next() {
  if (out_.empty()) return -1;
  const std::uint8_t byte = out_.front();
  out_.pop_front();
  return byte;
}

void PcKeyDecoder::Extended(std::uint8_t scanCode) {
  out_.push_back(0);
  out_.push_back(scanCode);
}

void PcKeyDecoder::FlushEscape() {
  if (!escapeHeld_) return;
  escapeHeld_ = false;
  out_.push_back(kEscape);
}

}  // namespace doorkit
