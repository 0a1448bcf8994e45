// Key, line and field input: the escape-sequence decoder, the CTRL-N macro and command
// stacking with ";".
#include <string>

#include "doorkit/control_keys.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kMaxMacro = 80;
// How long the rest of an escape sequence may take to arrive after the ESC.
constexpr int kEscapeWaitMs = 20;

// The control keys a cursor key stands for, by the final byte of its sequence.
std::uint8_t CursorKey(std::uint8_t final) {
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
bool TakeBack(Door& door, std::string& line, std::uint8_t k) {
  if (k != kBackspace) return false;
  if (!line.empty()) {
    line.pop_back();
    door.WriteText("\b \b");
  }
  return true;
}

}  // namespace

bool Door::KeyWaiting() {
  return !macroPlayback.empty() || PortByteWaiting() || LocalKeyWaiting();
}

std::uint8_t Door::ReadKey() {
  // A dropped sequence starts reading again after the macro check: macro keys left over
  // by a chat inside the sequence's wait stay for the next call.
  bool afterDroppedSequence = false;
  for (;;) {
    if (!afterDroppedSequence && !macroPlayback.empty()) {
      const auto key = static_cast<std::uint8_t>(macroPlayback.front());
      macroPlayback.erase(0, 1);
      if (key != kCtrlA) return key;
      continue;
    }
    afterDroppedSequence = false;
    if (pendingKey != 0) {
      const std::uint8_t key = pendingKey;
      pendingKey = 0;
      if (key != kCtrlA) return key;
      continue;
    }
    std::uint8_t k = WaitKey();
    if (k == kCtrlN) {
      macroPlayback = macroText;
      continue;
    }
    if (k == kCtrlA) continue;
    if (k != kEscape) return k;
    if (!KeyWaiting() && !WaitForKey(kEscapeWaitMs)) return kEscape;
    const std::uint8_t k2 = WaitKey();
    if (k2 != '[') {
      pendingKey = k2;
      return kEscape;
    }
    k = WaitKey();
    if (k >= '1' && k <= '9' && KeyWaiting()) k = WaitKey();
    if (const std::uint8_t key = CursorKey(k); key != 0) return key;
    // Any other sequence is dropped whole.
    afterDroppedSequence = true;
  }
}

std::uint8_t Door::ReadTypedKey() {
  const std::uint8_t k = ReadKey();
  if (k == 127) return kBackspace;
  if (k == kBackspace || k == 9 || k == kEnter) return k;
  if (k < 32 || k >= 127) return '.';
  return k;
}

std::string Door::TakeStackedCommand() {
  if (stackedInput.empty()) return "";
  const auto semicolon = stackedInput.find(';');
  std::string line = stackedInput.substr(0, semicolon);
  stackedInput = semicolon == std::string::npos ? "" : stackedInput.substr(semicolon + 1);
  return line;
}

std::string Door::ReadLine() {
  lineCount = 1;
  std::string line = TakeStackedCommand();
  if (!line.empty()) {
    WriteText(line);
  } else {
    for (std::uint8_t k = ReadTypedKey(); k != kEnter; k = ReadTypedKey()) {
      if (TakeBack(*this, line, k)) continue;
      if (line.size() < kMaxLine) line += static_cast<char>(k);
      WriteText(OneByte(k));
    }
    if (line.find(';') != std::string::npos && stackingEnabled) {
      stackedInput = line;
      line = TakeStackedCommand();
    }
  }
  WriteLine("");
  return line;
}

std::int16_t Door::ReadInteger() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ParseNumber(ReadLine()) & 0xFFFF));
}

std::uint16_t Door::ReadWord() {
  return static_cast<std::uint16_t>(ParseNumber(ReadLine()) & 0xFFFF);
}

std::string Door::InputField(int maxLength, bool showField) {
  const std::uint8_t rememberedColor = currentColor;
  const std::uint8_t rememberedBackground = currentBackground;
  const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;

  std::string line = TakeStackedCommand();
  if (!line.empty()) {
    SetColor(config.fieldTextColor);
    if (line.size() > limit) line.resize(limit);
    WriteText(line);
    SetColor(rememberedColor);
    return line;
  }

  const bool boxed = ansiGraphics && showField;
  int x0 = 0;
  if (boxed) {
    SetColor(config.fieldColor);
    SetBackground(config.fieldBackground);
    WriteText(std::string(limit, ' ') + std::string(limit, '\b'));
    x0 = CursorColumn();
  }

  for (std::uint8_t k = ReadTypedKey(); k != kEnter; k = ReadTypedKey()) {
    if (TakeBack(*this, line, k)) continue;
    if (line.size() < limit) {
      line += static_cast<char>(k);
      WriteText(OneByte(k));
    }
    if (line.size() > 200) line.erase(0, 1);
  }

  if (boxed) {
    SetColor(config.fieldTextColor);
    SetBackground(rememberedBackground);
    // Counted once rather than looped on the column, which wraps at the screen's edge.
    if (const int back = CursorColumn() - x0; back > 0) WriteText(std::string(static_cast<std::size_t>(back), '\b'));
    WriteText(line);
    if (const int pad = x0 + maxLength - CursorColumn(); pad > 0) WriteText(std::string(static_cast<std::size_t>(pad), ' '));
    SetColor(rememberedColor);
  }
  WriteLine("");

  if (line.find(';') != std::string::npos) {
    stackedInput = line;
    line = TakeStackedCommand();
    if (line.size() > limit) line.resize(limit);
  }
  return line;
}

std::string Door::RecordMacro() {
  std::string macro;
  int n = 1;
  auto prompt = [&](std::string_view before) {
    SetColor(9);
    WriteText(std::string(before) + std::to_string(n) + "> ");
    SetColor(15);
  };
  prompt("");
  while (macro.size() < kMaxMacro) {
    const std::uint8_t k = WaitKey();
    if (k == kCtrlN) break;
    WriteText(OneByte(k));
    if (k == kEnter) {
      ++n;
      prompt("\n");
    }
    macro += static_cast<char>(k);
  }
  SetColor(config.defaultColor);
  if (macro.size() >= kMaxMacro) WriteLine("Maximum length reached.");
  return macro;
}

void Door::ShowMacro(std::string_view macro) {
  if (macro.empty()) {
    WriteLine("No macro recorded.");
  } else {
    int n = 1;
    SetColor(9);
    WriteText("1> ");
    SetColor(15);
    for (char c : macro) {
      WriteText(std::string_view(&c, 1));
      if (c == '\r') {
        ++n;
        WriteText("\n");
        SetColor(9);
        WriteText(std::to_string(n) + "> ");
        SetColor(15);
      }
    }
  }
  WriteLine("");
  WriteLine("");
}

}  // namespace doorkit
