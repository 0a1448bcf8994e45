// Output to both sides: the caller's port (buffered, flushed at waits) and the local
// screen, with the kit's colour codes and the page pause.
#include "doorkit/door_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/cp437.h"
#include "doorkit/local_screen.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

// ANSI codes for the 16 PC colours; 130..137 stand for the bright forms of 30..37.
constexpr std::uint8_t kForegroundCodes[16] = {30,  34,  32,  36,  31,  35,  33,  37,
                                               130, 134, 132, 136, 131, 135, 133, 137};
constexpr std::uint8_t kBackgroundCodes[8] = {40, 44, 42, 46, 41, 45, 43, 47};

std::string ForegroundSequence(std::uint8_t color) {
  const int code = kForegroundCodes[color & 0x0F];
  return code > 100 ? "\x1b[1;" + std::to_string(code - 100) + "m"
                    : "\x1b[0;" + std::to_string(code) + "m";
}

}  // namespace

Output::Output(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller, LocalScreen& screen)
    : devices_(devices), config_(config), caller_(caller), screen_(screen) {}

void Output::Flush() {
  if (!caller_.localMode && devices_.port != nullptr) devices_.port->Flush();
  if (devices_.terminal != nullptr) devices_.terminal->Draw(screen_);
}

int Output::CursorColumn() const { return screen_.CursorColumn(); }

void Output::RememberColors(std::uint8_t color, std::uint8_t background) {
  color_ = color;
  background_ = background;
}

void Output::SendChar(std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  SendText(std::string_view(&c, 1));
}

void Output::SendText(std::string_view text) {
  if (caller_.localMode || devices_.port == nullptr) return;
  if (caller_.utf8) devices_.port->Send(Cp437ToUtf8(text));
  else devices_.port->Send(text);
  if (devices_.port->Unsent() > kOutputLimit) DrainOutput();
}

void Output::DrainOutput() {
  // What is written while draining (a time-limit notice) only queues.
  if (draining_) return;
  draining_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{draining_};
  CallerPort& line = *devices_.port;
  for (;;) {
    line.SendReady();
    if (line.Unsent() <= kOutputLimit) return;
    waits_.lineFull(line);
  }
}

void Output::RingBells(std::string_view text) {
  for (std::size_t at = text.find('\a'); at != std::string_view::npos; at = text.find('\a', at + 1))
    devices_.terminal->Bell();
}

void Output::LocalAnsiWrite(std::string_view text) {
  ansiInterpreter_.Feed(text, screen_, ansiMusic_);
}

void Output::InitLocalAnsi() {
  LocalWriteLine(" ANSI-BBS driver routines installed.");
  LocalWriteLine(" Local view of colours, cursor moves, screen clears and ANSI music,");
  LocalWriteLine(" so the console shows what the caller's terminal shows.");
  ansiInterpreter_.Reset();
  if (ansiMusic_ != nullptr) ansiMusic_->SetMusicDefaults();
}

void Output::PurgeOutput() {
  if (!caller_.localMode && devices_.port != nullptr) devices_.port->PurgeOutput();
}

void Output::LocalCopy(std::string_view text) {
  const bool filter = config_.filterAllowed && filterActive_;
  // Nearly every line needs no change: it goes to the screen as it is.
  if (!filter && !(config_.quietMode && text.find('\a') != std::string_view::npos)) {
    RingBells(text);
    if (ansiLocalCopy_) {
      LocalAnsiWrite(text);
    } else {
      screen_.Write(text);
    }
    return;
  }
  std::string copy;
  copy.reserve(text.size());
  for (char c : text) {
    if (config_.quietMode && c == 7) continue;
    copy += (filter && c >= '0' && c <= '9') ? '*' : c;
  }
  RingBells(copy);
  if (ansiLocalCopy_) {
    LocalAnsiWrite(copy);
  } else {
    screen_.Write(copy);
  }
}

void Output::WriteText(std::string_view text) {
  SendText(text);
  LocalCopy(text);
}

void Output::WriteLine(std::string_view text) {
  // A line of the usual length is joined to its line end on the stack, not the heap; the
  // caller still gets it in one piece.
  std::array<char, 256> shortLine;
  std::string longLine;
  std::string_view line;
  if (text.size() + 2 <= shortLine.size()) {
    std::copy(text.begin(), text.end(), shortLine.begin());
    shortLine[text.size()] = '\r';
    shortLine[text.size() + 1] = '\n';
    line = std::string_view(shortLine.data(), text.size() + 2);
  } else {
    longLine.reserve(text.size() + 2);
    longLine.append(text).append("\r\n");
    line = longLine;
  }
  SendText(line);
  if (ansiLocalCopy_) {
    LocalCopy(line);
  } else {
    LocalCopy(text);
    screen_.NewLine();
  }
  if (++lineCount_ >= 24) {
    lineCount_ = 1;
    if (pagePause_) MoreAfterPage();
  }
}

void Output::MoreAfterPage() {
  WriteText("<More>");
  waits_.pageKey();
  WriteText("\b\b\b\b\b\b");
  screen_.Write("      \b\b\b\b\b\b");
}

void Output::SetColor(std::uint8_t color) {
  if (!ansiGraphics_) return;
  const std::uint8_t b = config_.foregroundRemap[color & 0x0F];
  if (config_.colorMonitor) screen_.SetForeground(b);
  color_ = b;
  if (caller_.localMode) return;
  SendText(ForegroundSequence(b));
}

void Output::SetBackground(std::uint8_t color) {
  if (!ansiGraphics_) return;
  const std::uint8_t b = config_.backgroundRemap[color & 0x07] & 0x07;
  if (config_.colorMonitor) screen_.SetBackground(b);
  background_ = b;
  if (caller_.localMode) return;
  SendText("\x1b[" + std::to_string(kBackgroundCodes[b]) + "m");
}

void Output::ClearScreen() {
  SendChar(12);
  // Terminals of today ignore the form feed.
  if (ansiGraphics_) SendText("\x1b[2J\x1b[H");
  screen_.ClearWindow();
  lineCount_ = 1;
}

void Output::LocalWrite(std::string_view text) {
  // QUIET leaves bells out of the copy of caller output only; the kit's own alarms ring.
  RingBells(text);
  screen_.Write(text);
}

void Output::LocalWriteLine(std::string_view text) {
  LocalWrite(text);
  screen_.NewLine();
}

void Output::LocalSetColor(std::uint8_t color) {
  if (config_.colorMonitor) screen_.SetForeground(color & 0x0F);
}

}  // namespace doorkit
