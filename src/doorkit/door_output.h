#pragma once
// Output to both sides: the caller's port (buffered, flushed when the door waits) and the
// local screen, with the kit's colours, the line counter and the page pause.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "doorkit/door_config.h"
#include "doorkit/door_devices.h"
#include "doorkit/local_ansi.h"

namespace doorkit {

class LocalScreen;

class Output {
 public:
  // The most output queued for the caller before the door waits for the line.
  static constexpr std::size_t kOutputLimit = 16 * 1024;

  // What output needs from the rest of the door: the key that ends a "<More>" pause, and
  // one wait while the caller's line holds more than kOutputLimit.
  struct Waits {
    std::function<std::uint8_t()> pageKey;
    std::function<void(CallerPort&)> lineFull;
  };

  Output(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller,
         LocalScreen& screen);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  void SetWaits(Waits waits) { waits_ = std::move(waits); }

  void WriteText(std::string_view text);
  // The text and a line end; counts the line and pauses after a page when asked to.
  void WriteLine(std::string_view text);
  void SetColor(std::uint8_t color);
  void SetBackground(std::uint8_t color);
  void ClearScreen();
  void SendChar(std::uint8_t byte);
  // To the caller only.
  void SendText(std::string_view text);
  // The local console only (progress lines, kit messages); bells ring, QUIET or not.
  void LocalWrite(std::string_view text);
  void LocalWriteLine(std::string_view text);
  void LocalSetColor(std::uint8_t color);
  // Local cursor column, 1-based.
  int CursorColumn() const;
  // Writes the buffered output to the caller and redraws the local console.
  void Flush();
  // Drops what the caller has not been sent yet (a display the caller aborted).
  void PurgeOutput();

  // The colours last set (remapped); start-up sets them without sending anything.
  std::uint8_t Color() const { return color_; }
  std::uint8_t Background() const { return background_; }
  void RememberColors(std::uint8_t color, std::uint8_t background);
  // Colour codes go out only with ANSI graphics.
  bool AnsiGraphics() const { return ansiGraphics_; }
  void SetAnsiGraphics(bool on) { ansiGraphics_ = on; }
  // "<More>" after each page of lines.
  bool PagePause() const { return pagePause_; }
  void SetPagePause(bool on) { pagePause_ = on; }
  std::int16_t LineCount() const { return lineCount_; }
  // A new page starts: input and screen clears count from here.
  void ResetLineCount() { lineCount_ = 1; }
  // The local copy goes through the ANSI interpreter (file display).
  bool AnsiLocalCopy() const { return ansiLocalCopy_; }
  void SetAnsiLocalCopy(bool on) { ansiLocalCopy_ = on; }
  // The sysop's digit filter (ALT-F), when the control file allows it.
  bool FilterActive() const { return filterActive_; }
  void SetFilter(bool on) { filterActive_ = on; }

  // The interpreter's start-up lines on the local console; forgets any unfinished
  // sequence and puts the music back to its defaults.
  void InitLocalAnsi();
  // Where ANSI music from shown files goes; none (the default) drops it.
  void SetAnsiMusic(AnsiMusic* music) { ansiMusic_ = music; }
  const LocalAnsi& ansiInterpreter() const { return ansiInterpreter_; }

 private:
  void MoreAfterPage();
  // The local copy of caller output: QUIET, the digit filter, bells, the ANSI branch.
  void LocalCopy(std::string_view text);
  void LocalAnsiWrite(std::string_view text);
  void RingBells(std::string_view text);
  // Waits until the caller's line has taken enough that no more than kOutputLimit is queued.
  void DrainOutput();

  DoorDevices& devices_;
  const DoorConfig& config_;
  const CallerInfo& caller_;
  LocalScreen& screen_;
  Waits waits_;
  LocalAnsi ansiInterpreter_;
  AnsiMusic* ansiMusic_ = nullptr;
  bool ansiGraphics_ = false;
  bool filterActive_ = false;
  bool ansiLocalCopy_ = false;
  bool pagePause_ = false;
  bool draining_ = false;
  std::int16_t lineCount_ = 1;
  std::uint8_t color_ = 7;
  std::uint8_t background_ = 0;
};

}  // namespace doorkit
