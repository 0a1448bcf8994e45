// The sysop's console on the process's own terminal, drawn with ncursesw. The only file
// that includes the console library.
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "doorkit/cp437.h"
#include "doorkit/local_screen.h"
#include "doorkit/pc_keys.h"
#include "doorkit/platform/system_devices.h"

namespace doorkit {

namespace {

// PC colour order (blue before red) to the terminal's (red before blue).
constexpr std::array<short, 8> kPcToTerminal = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,
                                                COLOR_CYAN,  COLOR_RED,     COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

// Long enough for ALT-x sent as ESC x over a slow link, short enough not to be felt.
constexpr int kEscapeDelayMs = 50;
// Keys taken from the terminal per ReadKey, so a paste cannot hold the program up.
constexpr int kMaxInputsPerRead = 256;

enum class Colours { kNone, kEight, kSixteen };

// The PC's normal light grey on black, the terminal's default pair.
constexpr int kNormalCombination = 7;

void WriteNotice(std::string_view line) {
  std::fprintf(stderr, "vantrel: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

// No terminal (a BBS or a service started the door): notices go to standard error at once.
class HeadlessConsole final : public SysopTerminal {
 public:
  void Draw(const LocalScreen&) override {}
  int ReadKey() override { return -1; }
  void Bell() override {}
  bool HasKeyboard() const override { return false; }
  void Notice(std::string_view line) override {
    SysopTerminal::Notice(line);
    WriteNotice(line);
  }
};

extern "C" void RestoreTerminalAtExit() {
  if (!isendwin()) endwin();
}

std::optional<PcKey> KeyFromCurses(wint_t code) {
  switch (code) {
    case KEY_UP: return PcKey::kUp;
    case KEY_DOWN: return PcKey::kDown;
    case KEY_LEFT: return PcKey::kLeft;
    case KEY_RIGHT: return PcKey::kRight;
    case KEY_HOME: return PcKey::kHome;
    case KEY_END: return PcKey::kEnd;
    case KEY_PPAGE: return PcKey::kPageUp;
    case KEY_NPAGE: return PcKey::kPageDown;
    case KEY_IC: return PcKey::kInsert;
    case KEY_DC: return PcKey::kDelete;
    case KEY_BTAB: return PcKey::kShiftTab;
    default: break;
  }
  for (int n = 1; n <= 12; ++n) {
    if (code == static_cast<wint_t>(KEY_F(n))) return FunctionKey(n);
  }
  return std::nullopt;
}

class NcursesTerminal final : public SysopTerminal {
 public:
  NcursesTerminal(SCREEN* screen, bool unicode) : screen_(screen), unicode_(unicode) {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(kEscapeDelayMs);
    SetUpColours();
    std::atexit(RestoreTerminalAtExit);
  }

  ~NcursesTerminal() override {
    if (!isendwin()) endwin();
    delscreen(screen_);
    // On the terminal's own screen, now that the console's is gone, so they stay readable.
    if (!gone_)
      for (const std::string& line : notices()) WriteNotice(line);
  }

  void Draw(const LocalScreen& screen) override {
    if (suspended_ || gone_) return;
    if (!redraw_ && !bellPending_ && screen.Version() == drawnVersion_) return;
    if (redraw_) erase();
    const int rows = std::min(screen.rows(), LINES);
    const int columns = std::min(LocalScreen::kColumns, COLS);
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const LocalScreen::Cell cell = screen.At(row, column);
        std::array<wchar_t, 2> text = {Glyph(cell.character), L'\0'};
        cchar_t styled{};
        if (setcchar(&styled, text.data(), Attributes(cell.attribute), Pair(cell.attribute),
                     nullptr) == ERR) {
          // A glyph this locale cannot show.
          text[0] = static_cast<wchar_t>(Cp437ToAscii(cell.character));
          setcchar(&styled, text.data(), Attributes(cell.attribute), Pair(cell.attribute), nullptr);
        }
        mvadd_wch(row - 1, column - 1, &styled);
      }
    }
    const bool cursorShown = screen.CursorVisible() && screen.CursorRow() <= LINES &&
                             screen.CursorColumn() <= COLS;
    if (cursorShown != cursorShown_) {
      curs_set(cursorShown ? 1 : 0);
      cursorShown_ = cursorShown;
    }
    move(std::min(screen.CursorRow(), rows) - 1, std::min(screen.CursorColumn(), columns) - 1);
    if (bellPending_) beep();
    refresh();
    bellPending_ = false;
    redraw_ = false;
    drawnVersion_ = screen.Version();
  }

  int ReadKey() override {
    if (suspended_ || gone_) return -1;
    if (keys_.HasOutput()) return keys_.Next();
    // A terminal that has hung up reads as "no key" for ever: stop using it.
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      gone_ = true;
      return -1;
    }
    // Take everything the library already holds: what sits in its buffer no longer
    // shows on the descriptor the waiter polls.
    int inputs = 0;
    for (; inputs < kMaxInputsPerRead; ++inputs) {
      wint_t ch = 0;
      const int kind = get_wch(&ch);
      if (kind == ERR) break;
      if (kind == KEY_CODE_YES) {
        TakeKeyCode(ch);
      } else if (const int byte = UnicodeToCp437(static_cast<char32_t>(ch)); byte >= 0) {
        keys_.Feed(static_cast<std::uint8_t>(byte));
      }
    }
    if (inputs < kMaxInputsPerRead) keys_.EndOfInput();
    return keys_.Next();
  }

  void Bell() override { bellPending_ = true; }
  int WaitHandle() const override { return suspended_ || gone_ ? -1 : STDIN_FILENO; }
  bool HasKeyboard() const override { return !gone_; }

  bool RunShell() override {
    if (gone_) return false;
    Suspend();
    RunSysopShell();
    Resume();
    return true;
  }

  void Suspend() override {
    if (suspended_ || gone_) return;
    def_prog_mode();
    endwin();
    suspended_ = true;
  }

  void Resume() override {
    if (!suspended_) return;
    reset_prog_mode();
    clearok(curscr, TRUE);
    suspended_ = false;
    redraw_ = true;
  }

 private:
  // One pair for each foreground and background the PC has (16 or 8 foregrounds; with 8,
  // bold gives the bright ones). Pair 0 cannot be changed: it is made light grey on
  // black, the normal text, and that combination's own number goes to black on black.
  void SetUpColours() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 8 * 16) colours_ = Colours::kSixteen;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) colours_ = Colours::kEight;
    else return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int foregrounds = colours_ == Colours::kSixteen ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < foregrounds; ++foreground) {
        const int combination = background * foregrounds + foreground;
        if (combination == kNormalCombination) continue;
        const auto bright = static_cast<short>(foreground >= 8 ? 8 : 0);
        init_pair(PairOf(combination),
                  static_cast<short>(kPcToTerminal[static_cast<std::size_t>(foreground & 7)] + bright),
                  kPcToTerminal[static_cast<std::size_t>(background)]);
      }
    }
  }

  static short PairOf(int combination) {
    if (combination == kNormalCombination) return 0;
    return static_cast<short>(combination == 0 ? kNormalCombination : combination);
  }

  wchar_t Glyph(std::uint8_t character) const {
    if (unicode_) return static_cast<wchar_t>(Cp437ToUnicode(character));
    return static_cast<wchar_t>(Cp437ToAscii(character));
  }

  attr_t Attributes(std::uint8_t attribute) const {
    const bool bright = (attribute & 0x08) != 0;
    switch (colours_) {
      case Colours::kSixteen: return A_NORMAL;
      case Colours::kEight: return bright ? A_BOLD : A_NORMAL;
      case Colours::kNone: break;
    }
    // Without colour, keep at least the bright text and the light boxes apart.
    return (bright ? A_BOLD : A_NORMAL) | ((attribute & 0x70) != 0 ? A_REVERSE : A_NORMAL);
  }

  short Pair(std::uint8_t attribute) const {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    switch (colours_) {
      case Colours::kSixteen: return PairOf(background * 16 + foreground);
      case Colours::kEight: return PairOf(background * 8 + (foreground & 7));
      case Colours::kNone: break;
    }
    return 0;
  }

  void TakeKeyCode(wint_t code) {
    if (code == KEY_RESIZE) {
      redraw_ = true;
    } else if (code == KEY_BACKSPACE) {
      keys_.Feed(8);
    } else if (code == KEY_ENTER) {
      keys_.Feed(13);
    } else if (const std::optional<PcKey> key = KeyFromCurses(code)) {
      keys_.FeedKey(*key);
    }
  }

  SCREEN* screen_;
  bool unicode_;
  Colours colours_ = Colours::kNone;
  std::uint64_t drawnVersion_ = 0;
  bool redraw_ = true;
  bool bellPending_ = false;
  bool cursorShown_ = true;
  bool suspended_ = false;
  bool gone_ = false;
  PcKeyDecoder keys_;
};

}  // namespace

std::vector<std::string> TerminalFallbacks(const std::string& term) {
  std::vector<std::string> names;
  if (!term.empty()) names.push_back(term);
  std::vector<std::string> basic = {"xterm-256color", "xterm", "ansi", "vt100"};
  if (term.starts_with("screen") || term.starts_with("tmux")) basic = {"screen-256color", "screen", "xterm", "vt100"};
  else if (term.starts_with("linux") || term.starts_with("con")) basic = {"linux", "ansi", "vt100"};
  for (std::string& name : basic)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  return names;
}

std::unique_ptr<SysopTerminal> OpenSysopTerminal(bool callerOnStdio) {
  InstallTerminationHandlers();
  if (callerOnStdio || isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1)
    return std::make_unique<HeadlessConsole>();
  std::setlocale(LC_CTYPE, "");
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* given = std::getenv("TERM");
  const std::string term = given != nullptr ? given : "";
  for (const std::string& name : TerminalFallbacks(term)) {
    if (!TerminalTypeKnown(name)) continue;
    // newterm wants a writable name.
    std::vector<char> type(name.begin(), name.end());
    type.push_back('\0');
    if (SCREEN* screen = newterm(type.data(), stdout, stdin)) {
      set_term(screen);
      auto console = std::make_unique<NcursesTerminal>(screen, unicode);
      if (name != term)
        console->Notice("the terminal type \"" + term + "\" is not known here; the console used \"" + name + "\"");
      return console;
    }
  }
  auto console = std::make_unique<HeadlessConsole>();
  console->Notice("the terminal type \"" + term + "\" is not known here, nor any basic one; the console is headless");
  return console;
}

}  // namespace doorkit
