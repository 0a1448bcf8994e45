// The local ANSI interpreter, driven by one constant table per state and a sorted table
// of final bytes. Rows are counted inside the output window, so a file never writes
// over the status line.
#include "doorkit/local_ansi.h"

#include <algorithm>
#include <span>

namespace doorkit {

namespace {

constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlN = 14;
constexpr std::uint8_t kEscape = 27;
// Cursor-down stops here even in the tall modes: ANSI screens are 25 rows.
constexpr int kAnsiRows = 25;

enum class Action : std::uint8_t {
  kPrint,          // show the byte
  kTabulate,       // blanks to the next multiple of 8
  kClearWindow,    // clear the output window
  kCollect,        // keep the byte in the sequence
  kRestart,        // an ESC after ESC: drop what was collected, begin again
  kCancelPrint,    // ESC not followed by "[": drop it, show the byte
  kAbandon,        // Enter ends an unfinished sequence unseen
  kCollectFinish,  // keep the byte; a final byte carries the sequence out
};

using State = LocalAnsi::State;

struct Transition {
  std::uint8_t first;
  std::uint8_t last;
  Action action;
  State next;
};

// The first row whose range holds the byte applies.
constexpr Transition kGroundTable[] = {
    {kTab, kTab, Action::kTabulate, State::kGround},
    {kFormFeed, kFormFeed, Action::kClearWindow, State::kGround},
    {kEscape, kEscape, Action::kCollect, State::kAfterEscape},
    {0, 255, Action::kPrint, State::kGround},
};
constexpr Transition kAfterEscapeTable[] = {
    {kTab, kTab, Action::kTabulate, State::kAfterEscape},
    {kFormFeed, kFormFeed, Action::kClearWindow, State::kAfterEscape},
    {'[', '[', Action::kCollect, State::kInSequence},
    {kEscape, kEscape, Action::kRestart, State::kAfterEscape},
    {0, 255, Action::kCancelPrint, State::kGround},
};
constexpr Transition kInSequenceTable[] = {
    {kTab, kTab, Action::kTabulate, State::kInSequence},
    {kFormFeed, kFormFeed, Action::kClearWindow, State::kInSequence},
    {kEscape, kEscape, Action::kCollect, State::kAfterEscape},
    {kEnter, kEnter, Action::kAbandon, State::kGround},
    {0, 255, Action::kCollectFinish, State::kInSequence},
};

std::span<const Transition> TableFor(State state) {
  switch (state) {
    case State::kAfterEscape: return kAfterEscapeTable;
    case State::kInSequence: return kInSequenceTable;
    case State::kGround: break;
  }
  return kGroundTable;
}

const Transition& Lookup(State state, std::uint8_t ch) {
  const std::span<const Transition> table = TableFor(state);
  for (const Transition& row : table)
    if (ch >= row.first && ch <= row.last) return row;
  return table.back();  // every table ends with a catch-all row
}

enum class Final : std::uint8_t { kMusic, kUp, kDown, kRight, kLeft, kPosition, kAttributes, kSave, kRestore };

struct FinalEntry {
  std::uint8_t byte;
  Final final;
};

// Sorted by byte for the binary search. Only these bytes end a sequence.
constexpr FinalEntry kFinals[] = {
    {kCtrlN, Final::kMusic},   {'A', Final::kUp},         {'B', Final::kDown},
    {'C', Final::kRight},      {'D', Final::kLeft},       {'H', Final::kPosition},
    {'J', Final::kAttributes}, {'f', Final::kPosition},   {'m', Final::kAttributes},
    {'s', Final::kSave},       {'u', Final::kRestore},
};
static_assert(std::is_sorted(std::begin(kFinals), std::end(kFinals),
                             [](const FinalEntry& a, const FinalEntry& b) { return a.byte < b.byte; }));

const FinalEntry* FindFinal(std::uint8_t ch) {
  const auto* it = std::lower_bound(std::begin(kFinals), std::end(kFinals), ch,
                                    [](const FinalEntry& e, std::uint8_t b) { return e.byte < b; });
  return it != std::end(kFinals) && it->byte == ch ? it : nullptr;
}

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to PC colours.
constexpr std::uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kBright = 8;
constexpr std::uint8_t kBlinking = 0x80;

// As the PC's text colour call: colour 0..15, plus 128 for blinking; the background stays.
void SetTextColor(LocalScreen& screen, std::uint8_t color) {
  screen.SetAttribute(static_cast<std::uint8_t>((screen.Attribute() & 0x70) | (color & 0x8F)));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int WindowHeight(const LocalScreen& screen) { return screen.WindowBottom() - screen.WindowTop() + 1; }

void Tab(LocalScreen& screen) {
  do {
    screen.Write(" ");
  } while (screen.CursorColumn() % 8 != 0);
}

}  // namespace

void LocalAnsi::Reset() {
  state_ = State::kGround;
  length_ = 0;
  overflow_ = false;
}

void LocalAnsi::Feed(std::string_view text, LocalScreen& screen, AnsiMusic* music) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (state_ == State::kGround) {
      // Plain text goes to the screen in one piece up to the next byte that needs us.
      const std::size_t end = text.find_first_of("\t\f\x1b", i);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end;
      if (stop > i) {
        screen.Write(text.substr(i, stop - i));
        i = stop;
        continue;
      }
    }
    LocalAnsiChar(static_cast<std::uint8_t>(text[i]), screen, music);
    ++i;
  }
}

void LocalAnsi::LocalAnsiChar(std::uint8_t ch, LocalScreen& screen, AnsiMusic* music) {
  const Transition& row = Lookup(state_, ch);
  state_ = row.next;
  switch (row.action) {
    case Action::kPrint: {
      const char c = static_cast<char>(ch);
      screen.Write(std::string_view(&c, 1));
      break;
    }
    case Action::kTabulate: Tab(screen); break;
    case Action::kClearWindow: screen.ClearWindow(); break;
    case Action::kCollect: Collect(ch); break;
    case Action::kRestart:
      Cancel();
      Collect(ch);
      break;
    case Action::kCancelPrint: {
      Cancel();
      const char c = static_cast<char>(ch);
      screen.Write(std::string_view(&c, 1));
      break;
    }
    case Action::kAbandon:
      length_ = 0;
      overflow_ = false;
      break;
    case Action::kCollectFinish:
      Collect(ch);
      if (Finish(ch, screen, music)) state_ = State::kGround;
      break;
  }
}

void LocalAnsi::Collect(std::uint8_t ch) {
  if (length_ < text_.size()) {
    text_[length_++] = static_cast<char>(ch);
  } else {
    overflow_ = true;
  }
}

void LocalAnsi::Cancel() {
  bold_ = false;
  blink_ = false;
  length_ = 0;
  overflow_ = false;
}

std::string_view LocalAnsi::Parameters() const {
  // The text holds ESC "[" parameters final.
  if (length_ < 3) return {};
  return std::string_view(text_.data() + 2, length_ - 3);
}

int LocalAnsi::NumberAt(std::size_t at, int missing) const {
  const std::string_view p = Parameters();
  if (at >= p.size() || !IsDigit(p[at])) return missing;
  int n = p[at] - '0';
  if (at + 1 < p.size() && IsDigit(p[at + 1])) n = n * 10 + (p[at + 1] - '0');
  return n;
}

bool LocalAnsi::Finish(std::uint8_t final, LocalScreen& screen, AnsiMusic* music) {
  const FinalEntry* entry = FindFinal(final);
  if (entry == nullptr) return false;
  // A sequence too long to keep ends here like any other, but does nothing.
  if (!overflow_) {
    switch (entry->final) {
      case Final::kMusic:
        if (music != nullptr) music->PlayMusic(Parameters());
        break;
      case Final::kUp:
      case Final::kDown:
      case Final::kRight:
      case Final::kLeft: Move(final, screen); break;
      case Final::kPosition: Position(screen); break;
      case Final::kAttributes: Attributes(screen); break;
      case Final::kSave:
        savedRow_ = screen.CursorRow() - screen.WindowTop() + 1;
        savedColumn_ = screen.CursorColumn();
        break;
      case Final::kRestore:
        screen.GotoXY(savedColumn_,
                      screen.WindowTop() - 1 + std::clamp(savedRow_, 1, WindowHeight(screen)));
        break;
    }
  }
  length_ = 0;
  overflow_ = false;
  return true;
}

void LocalAnsi::Move(std::uint8_t final, LocalScreen& screen) const {
  const int n = NumberAt(0, 1);
  const int top = screen.WindowTop();
  const int row = screen.CursorRow() - top + 1;
  const int column = screen.CursorColumn();
  const int lowest = std::min(kAnsiRows, WindowHeight(screen));
  switch (final) {
    case 'A':
      if (row - n >= 1) screen.GotoXY(column, top - 1 + row - n);
      break;
    case 'B':
      if (row + n <= lowest) screen.GotoXY(column, top - 1 + row + n);
      break;
    case 'C':
      if (column + n <= LocalScreen::kColumns) screen.GotoXY(column + n, screen.CursorRow());
      break;
    default:
      if (column - n >= 1) screen.GotoXY(column - n, screen.CursorRow());
      break;
  }
}

void LocalAnsi::Position(LocalScreen& screen) const {
  const int row = NumberAt(0, 1);
  const std::size_t semicolon = Parameters().find(';');
  const int column = semicolon == std::string_view::npos ? 1 : NumberAt(semicolon + 1, 1);
  screen.GotoXY(std::clamp(column, 1, LocalScreen::kColumns),
                screen.WindowTop() - 1 + std::clamp(row, 1, WindowHeight(screen)));
}

void LocalAnsi::Attributes(LocalScreen& screen) {
  bool resetSeen = false;
  bool anyColorSeen = false;
  bool foregroundSeen = false;
  bool backgroundSeen = false;
  auto styled = [this](std::uint8_t pc) {
    return static_cast<std::uint8_t>(pc | (bold_ ? kBright : 0) | (blink_ ? kBlinking : 0));
  };

  const std::string_view p = Parameters();
  for (std::size_t at = 0;;) {
    // A missing number is the ANSI default 0 here: ESC "[m" resets, as terminals do.
    const int n = NumberAt(at, 0);
    if (n == 0) {
      bold_ = false;
      blink_ = false;
      resetSeen = true;
      anyColorSeen = true;
    } else if (n == 1) {
      bold_ = true;
    } else if (n == 2) {
      screen.ClearWindow();
      anyColorSeen = true;
    } else if (n == 5) {
      blink_ = true;
      anyColorSeen = true;
    } else if (n >= 30 && n <= 37) {
      lastForeground_ = kAnsiToPc[n - 30];
      SetTextColor(screen, styled(lastForeground_));
      anyColorSeen = true;
      foregroundSeen = true;
    } else if (n >= 40 && n <= 47) {
      screen.SetBackground(kAnsiToPc[n - 40]);
      anyColorSeen = true;
      backgroundSeen = true;
    }
    const std::size_t semicolon = p.find(';', at);
    if (semicolon == std::string_view::npos) break;
    at = semicolon + 1;
  }

  if (resetSeen) {
    if (!foregroundSeen) {
      // Attribute 0 put the foreground back to light grey; what follows it still counts.
      lastForeground_ = 7;
      if (!backgroundSeen) screen.SetBackground(0);
      SetTextColor(screen, styled(lastForeground_));
    } else if (!backgroundSeen) {
      screen.SetBackground(0);
    }
  }
  if (!anyColorSeen || (bold_ && !foregroundSeen)) {
    SetTextColor(screen, static_cast<std::uint8_t>(styled(lastForeground_) | kBright));
  }
}

}  // namespace doorkit
