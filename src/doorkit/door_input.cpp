// Key, line and field input: the escape-sequence decoder, the CTRL-N macro and command
// stacking with ";".
#include "doorkit/door_input.h"

#include <algorithm>
#include <string>

#include "doorkit/control_keys.h"
#include "doorkit/door_output.h"
#include "doorkit/door_supervision.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kMaxMacro = 80;
// How long the rest of an escape sequence may take to arrive after the ESC.
constexpr int kEscapeWaitMs = 20;

// The control keys a cursor key stands for, by the final byte of its sequence.
std::uint8_t CursorKey(std::uint8_t final) {
  // Zero means that the byte ends no cursor sequence, and ReadKey drops the sequence.
  switch (final) {
    case 'A': return 5;
    case 'B': return 24;
    case 'C': return 4;
    case 'D': return 19;
    default: return 0;
  }
}

std::string OneByte(std::uint8_t k) { return std::string(1, static_cast<char>(k)); }

// A typed backspace takes back the last character on both screens; on an empty line it
// shows nothing. False for any other key.
bool TakeBack(Output& output, std::string& line, std::uint8_t k) {
  if (k != kBackspace) return false;
  if (!line.empty()) {
    line.pop_back();
    output.WriteText("\b \b");
  }
  return true;
}

}  // namespace

KeyInput::KeyInput(const DoorConfig& config, Output& output, CallSupervisor& supervision)
    : config_(config), output_(output), supervision_(supervision) {}

void KeyInput::Reset() {
  stacked_.clear();
  pendingKey_ = 0;
  ClearMacro();
}

void KeyInput::ClearMacro() {
  macro_.clear();
  playback_.clear();
}

bool KeyInput::WaitForKey(int timeoutMs) {
  // A line that has gone would wake the wait at once, again and again.
  supervision_.EndIfCarrierLost();
  supervision_.Supervise(false);
  if (KeyWaiting()) return true;
  // Held-back output goes out before the wait, so the caller sees the prompt that the key is meant
  // to answer.
  output_.Flush();
  supervision_.WaitForInput(true, std::max(timeoutMs, 0));
  return KeyWaiting();
}

bool KeyInput::KeyWaiting() {
  return !playback_.empty() || supervision_.ByteWaiting();
}

// Takes keys in a fixed order: macro playback first, then the key held back after an ESC, then a
// live key from the supervisor. CTRL-A is swallowed from each source.
std::uint8_t KeyInput::ReadKey() {
  // A dropped sequence starts reading again after the macro check: macro keys left over
  // by a chat inside the sequence's wait stay for the next call.
  bool afterDroppedSequence = false;
  for (;;) {
    if (!afterDroppedSequence && !playback_.empty()) {
      const auto key = static_cast<std::uint8_t>(playback_.front());
      playback_.erase(0, 1);
      if (key != kCtrlA) return key;
      continue;
    }
    afterDroppedSequence = false;
    if (pendingKey_ != 0) {
      const std::uint8_t key = pendingKey_;
      pendingKey_ = 0;
      if (key != kCtrlA) return key;
      continue;
    }
    std::uint8_t k = supervision_.WaitKey();
    if (k == kCtrlN) {
      // A copy is played, so the macro can be replayed. With no macro recorded the loop just reads
      // the next key.
      playback_ = macro_;
      continue;
    }
    if (k == kCtrlA) continue;
    if (k != kEscape) return k;
    // An ESC with nothing behind it for 20 ms is the Escape key itself.
    if (!KeyWaiting() && !WaitForKey(kEscapeWaitMs)) return kEscape;
    const std::uint8_t k2 = supervision_.WaitKey();
    if (k2 != '[') {
      // ESC followed by something other than "[" is two keys: the ESC is returned now and the
      // second key by the next call.
      pendingKey_ = k2;
      return kEscape;
    }
    k = supervision_.WaitKey();
    // Steps over one digit, so ESC [ 1 A counts as ESC [ A and returns 5.
    if (k >= '1' && k <= '9' && KeyWaiting()) k = supervision_.WaitKey();
    if (const std::uint8_t key = CursorKey(k); key != 0) return key;
    // Any other sequence is dropped whole.
    afterDroppedSequence = true;
  }
}

std::uint8_t KeyInput::ReadTypedKey() {
  const std::uint8_t k = ReadKey();
  // Many terminals send 127 for backspace, so both codes become one.
  if (k == 127) return kBackspace;
  if (k == kBackspace || k == 9 || k == kEnter) return k;
  // A key without a plain printable form still takes one visible cell: a cursor-up key arrives
  // from ReadKey as 5 and is entered as a dot.
  if (k < 32 || k >= 127) return '.';
  return k;
}

// Splits off the first command: "a;b;c" returns "a" and leaves "b;c". An empty part returns ""
// just as an empty stack does, and the callers then read from the keyboard.
std::string KeyInput::TakeStackedCommand() {
  if (stacked_.empty()) return "";
  const auto semicolon = stacked_.find(';');
  std::string line = stacked_.substr(0, semicolon);
  stacked_ = semicolon == std::string::npos ? "" : stacked_.substr(semicolon + 1);
  return line;
}

std::string KeyInput::ReadLine() {
  output_.ResetLineCount();
  std::string line = TakeStackedCommand();
  if (!line.empty()) {
    output_.WriteText(line);
  } else {
    for (std::uint8_t k = ReadTypedKey(); k != kEnter; k = ReadTypedKey()) {
      if (TakeBack(output_, line, k)) continue;
      if (line.size() < kMaxLine) line += static_cast<char>(k);
      output_.WriteText(OneByte(k));
    }
    // The first command is returned and the rest waits for the following reads, which echo it as
    // if typed.
    if (line.find(';') != std::string::npos && stackingEnabled_) {
      stacked_ = line;
      line = TakeStackedCommand();
    }
  }
  output_.WriteLine("");
  return line;
}

std::int16_t KeyInput::ReadInteger() {
  // Keeps the low 16 bits and reads them as signed: 40000 becomes 40000 - 65536 = -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ParseNumber(ReadLine()) & 0xFFFF));
}

std::uint16_t KeyInput::ReadWord() {
  // The same low 16 bits, unsigned: 70000 becomes 70000 - 65536 = 4464.
  return static_cast<std::uint16_t>(ParseNumber(ReadLine()) & 0xFFFF);
}

// Reads one field of at most maxLength characters, drawn as a coloured box when the caller has
// ANSI graphics. A stacked command fills the field without any typing and is cut to the same
// length.
std::string KeyInput::InputField(int maxLength, bool showField) {
  const std::uint8_t rememberedColor = output_.Color();
  const std::uint8_t rememberedBackground = output_.Background();
  // A negative length counts as zero and must not be converted to a huge unsigned size.
  const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;

  std::string line = TakeStackedCommand();
  if (!line.empty()) {
    output_.SetColor(config_.fieldTextColor);
    if (line.size() > limit) line.resize(limit);
    output_.WriteText(line);
    output_.SetColor(rememberedColor);
    return line;
  }

  const bool boxed = output_.AnsiGraphics() && showField;
  int x0 = 0;
  if (boxed) {
    output_.SetColor(config_.fieldColor);
    output_.SetBackground(config_.fieldBackground);
    output_.WriteText(std::string(limit, ' ') + std::string(limit, '\b'));
    // Measured after the backspaces have returned the cursor to the box's left edge, so it marks
    // where the text begins.
    x0 = output_.CursorColumn();
  }

  for (std::uint8_t k = ReadTypedKey(); k != kEnter; k = ReadTypedKey()) {
    if (TakeBack(output_, line, k)) continue;
    // A full field ignores further keys without echoing them, so the typing cannot run past the
    // box.
    if (line.size() < limit) {
      line += static_cast<char>(k);
      output_.WriteText(OneByte(k));
    }
    if (line.size() > 200) line.erase(0, 1);
  }

  if (boxed) {
    output_.SetColor(config_.fieldTextColor);
    output_.SetBackground(rememberedBackground);
    // Counted once rather than looped on the column, which wraps at the screen's edge.
    if (const int back = output_.CursorColumn() - x0; back > 0) output_.WriteText(std::string(static_cast<std::size_t>(back), '\b'));
    output_.WriteText(line);
    // Blanks out the rest of the box in the old background. With x0 at 10, a length of 8 and "Ann"
    // entered, the cursor is at 13 and 10 + 8 - 13 = 5 blanks follow.
    if (const int pad = x0 + maxLength - output_.CursorColumn(); pad > 0) output_.WriteText(std::string(static_cast<std::size_t>(pad), ' '));
    output_.SetColor(rememberedColor);
  }
  output_.WriteLine("");

  // The length limit covered the whole typed text, so stacked commands share the room of the
  // field.
  if (line.find(';') != std::string::npos) {
    stacked_ = line;
    line = TakeStackedCommand();
    if (line.size() > limit) line.resize(limit);
  }
  return line;
}

// Reads straight from the supervisor instead of ReadKey, so keys are recorded undecoded and a
// CTRL-N ends the recording instead of starting playback. The macro is only returned; macro_ is
// left alone.
std::string KeyInput::RecordMacro() {
  std::string macro;
  int n = 1;
  auto prompt = [&](std::string_view before) {
    output_.SetColor(9);
    output_.WriteText(std::string(before) + std::to_string(n) + "> ");
    output_.SetColor(15);
  };
  prompt("");
  while (macro.size() < kMaxMacro) {
    const std::uint8_t k = supervision_.WaitKey();
    if (k == kCtrlN) break;
    output_.WriteText(OneByte(k));
    if (k == kEnter) {
      ++n;
      prompt("\n");
    }
    // Enter is stored too and counts towards the 80 keys; the closing CTRL-N is not stored.
    macro += static_cast<char>(k);
  }
  output_.SetColor(config_.defaultColor);
  if (macro.size() >= kMaxMacro) output_.WriteLine("Maximum length reached.");
  return macro;
}

void KeyInput::ShowMacro(std::string_view macro) {
  if (macro.empty()) {
    output_.WriteLine("No macro recorded.");
  } else {
    int n = 1;
    output_.SetColor(9);
    output_.WriteText("1> ");
    output_.SetColor(15);
    for (char c : macro) {
      output_.WriteText(std::string_view(&c, 1));
      // The stored Enter is a bare carriage return, so the line feed is added here before the next
      // numbered prompt.
      if (c == '\r') {
        ++n;
        output_.WriteText("\n");
        output_.SetColor(9);
        output_.WriteText(std::to_string(n) + "> ");
        output_.SetColor(15);
      }
    }
  }
  output_.WriteLine("");
  output_.WriteLine("");
}

}  // namespace doorkit
