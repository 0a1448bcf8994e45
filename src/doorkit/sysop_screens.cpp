// The sysop's desk: the keys on the local keyboard and the screens, chat, shell and
// message they reach.
#include "doorkit/sysop_desk.h"

#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/door_input.h"
#include "doorkit/door_output.h"
#include "doorkit/door_supervision.h"
#include "doorkit/local_screen.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

// "Message: " takes 9 columns, so with 70 characters of text the line ends at column 79 and stays
// on one row of an 80-column screen.
constexpr std::size_t kSysopMessageLength = 70;
// PC scan codes, the byte that follows the 0 of an extended key.
constexpr std::uint8_t kScanAltD = 32;
constexpr std::uint8_t kScanAltC = 46;
constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanAltF = 33;
constexpr std::uint8_t kScanAltI = 23;
constexpr std::uint8_t kScanAltH = 35;
constexpr std::uint8_t kScanAltK = 37;
constexpr std::uint8_t kScanAltM = 50;

}  // namespace

SysopDesk::SysopDesk(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller, LocalScreen& screen,
                     Output& output, KeyInput& input, CallSupervisor& supervision)
    : devices_(devices),
      config_(config),
      caller_(caller),
      screen_(screen),
      output_(output),
      input_(input),
      supervision_(supervision) {}

// Returning 0 swallows the key, so the code that reads keys sees nothing of it. ALT-F is the
// exception among the desk's keys: it toggles the filter and is still delivered, as are the keys
// the desk does not know.
std::uint8_t SysopDesk::SysopKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case kScanUp: supervision_.AddTimeCredit(2); return 0;
    case kScanDown: supervision_.AddTimeCredit(-2); return 0;
    case kScanAltF: output_.SetFilter(!output_.FilterActive()); return scanCode;
    case kScanAltI: Screen(false); return 0;
    case kScanAltH: Screen(true); return 0;
    case kScanAltC: Chat(); return 0;
    case kScanAltD: Shell(); return 0;
    case kScanAltK: HangUp(); return 0;
    case kScanAltM: Message(); return 0;
    default: return scanCode;
  }
}

// The labels are padded to 13 characters before the colon, so the values line up. Screen() adds
// its own lines below in the same layout; keep the padding when adding one.
void SysopDesk::ShowCallerDetails() {
  output_.LocalWriteLine("    Baud rate: " + std::to_string(caller_.baudRate));
  output_.LocalWriteLine("        Local: " + std::string(caller_.localMode ? "TRUE" : "FALSE"));
  output_.LocalWriteLine("     Graphics: " + std::to_string(caller_.graphicsLevel));
  // This is the allowance in the caller's record. The running figure is the one Screen() takes
  // from the supervision.
  output_.LocalWriteLine("    Time left: " + std::to_string(caller_.minutesAllowed));
  output_.LocalWriteLine("     Com Port: " + std::to_string(config_.comPort));
  output_.LocalWriteLine("         User: " + caller_.userFirstName + " " + caller_.userLastName);
  output_.LocalWriteLine(" Access level: " + std::to_string(caller_.accessLevel));
}

// The caller gets just the stand-by line; the page itself goes out through the Local calls.
void SysopDesk::Screen(bool help) {
  output_.WriteLine("");
  output_.WriteLine("Sysop using system, please stand-by....");
  // Saved after the stand-by line is written, so that line is still on the sysop's screen when the
  // page is taken away.
  const LocalScreen::Saved saved = screen_.Save();
  screen_.ClearWindow();
  if (help) {
    output_.LocalWriteLine("                     - - - Lumen Kit Help - - -");
    output_.LocalWriteLine("");
    output_.LocalWriteLine("             ALT-I  System info        ALT-C  Forced chat mode ");
    output_.LocalWriteLine("             UP-ARR Time limit + 2     DN-ARR Time limit - 2   ");
    output_.LocalWriteLine("             ALT-D  Drop to DOS        ALT-H  Help             ");
    output_.LocalWriteLine("             ALT-K  Hang up caller     ALT-M  Message caller   ");
    output_.LocalWriteLine("                        ALT-F  Toggle Filter                              ");
    for (int i = 0; i < 14; ++i) output_.LocalWriteLine("");
    screen_.GotoXY(1, 20);
    output_.LocalWrite("                       - Any key to continue -");
  } else {
    output_.LocalWriteLine("");
    output_.LocalWriteLine("- Current system information -");
    output_.LocalWriteLine("");
    ShowCallerDetails();
    output_.LocalWriteLine("  Time-credit: " + std::to_string(supervision_.TimeCredit()));
    output_.LocalWriteLine("    Time-left: " + std::to_string(supervision_.MinutesLeft()));
    output_.LocalWriteLine("  Node number: " + std::to_string(caller_.nodeNumber));
    output_.LocalWriteLine("");
    output_.LocalWrite("  - - - Hit any key - - - ");
  }
  // Holds the page until the sysop presses something; the key itself is dropped.
  supervision_.WaitLocalKey();
  screen_.Restore(saved);
}

// The caller's port is closed while the shell runs and reopened afterwards. The stand-by line has
// to be flushed before the close, since after it nothing can reach the caller.
void SysopDesk::Shell() {
  output_.WriteLine("");
  output_.WriteLine("Sysop dropping to Dos, please stand-by....");
  const LocalScreen::Saved saved = screen_.Save();
  output_.Flush();
  // Null stands for "no line to close or reopen": a local run leaves the port alone even if the
  // devices have one.
  CallerPort* line = caller_.localMode ? nullptr : devices_.port;
  if (line != nullptr) line->Close();
  // A shell set through SetShell knows nothing of the terminal, so the terminal is suspended and
  // resumed around it here.
  if (shell_) {
    devices_.terminal->Suspend();
    shell_();
    devices_.terminal->Resume();
  } else {
    devices_.terminal->RunShell();
  }
  if (line != nullptr) line->Reopen();
  screen_.Restore(saved);
}

// The goodbye goes out before EndCall, while there is still a call to send it on.
void SysopDesk::HangUp() {
  output_.WriteLine("");
  output_.WriteLine("The sysop has ended your call. Goodbye.");
  supervision_.EndCall("Caller hung up by the sysop, returning to BBS.", "sysop");
}

void SysopDesk::Message() {
  // The sysop types on the status row, so the caller's screen is left as it is.
  const LocalScreen::Saved saved = screen_.Save();
  // Window and attribute are noted separately because the typing below changes both; they are put
  // back by hand after Restore.
  const int top = screen_.WindowTop();
  const int bottom = screen_.WindowBottom();
  const std::uint8_t attribute = screen_.Attribute();
  // The window is moved down to include the last row, which the coordinates below address.
  screen_.SetWindow(1, screen_.rows());
  screen_.GotoXY(1, screen_.rows());
  screen_.ClearToEndOfLine();
  screen_.Write("Message: ");
  std::string text;
  // Enter ends the input. Other control keys, ESC among them, are ignored, so the way to give up
  // is to erase the text and press Enter, which sends nothing.
  for (std::uint8_t k = supervision_.WaitLocalKey(); k != 13; k = supervision_.WaitLocalKey()) {
    // Either code counts as backspace. "\b \b" steps back, blanks the character and steps back
    // again; the check for empty text keeps it from eating into the "Message: " prompt.
    if (k == 8 || k == 127) {
      if (!text.empty()) {
        text.pop_back();
        screen_.Write("\b \b");
      }
    } else if (k >= 32 && text.size() < kSysopMessageLength) {
      text += static_cast<char>(k);
      screen_.Write(std::string(1, static_cast<char>(k)));
    }
  }
  screen_.Restore(saved);
  screen_.SetAttribute(attribute);
  // The cursor is placed after the window is set, so the caller's output resumes at the saved
  // position whatever the window change did to the cursor.
  screen_.SetWindow(top, bottom);
  screen_.GotoXY(saved.column, saved.row);
  // The prompt was typed over the status row, so the row is drawn afresh, also when no message is
  // sent.
  supervision_.RedrawStatusLine();
  if (text.empty()) return;
  // The message may arrive in the middle of the caller's screen, so the colour in use is kept and
  // set again for whatever is written next.
  const std::uint8_t color = output_.Color();
  output_.WriteText("\r\n");
  output_.SetColor(14);
  output_.WriteText("Sysop: " + text);
  output_.SetColor(color);
  output_.WriteText("\r\n");
}

// Both sides type into the same stream: each key is echoed as it comes, coloured by who pressed
// it, and a word that runs into the right edge is moved to the next line. The word being typed is
// kept in `word` so that it can be erased and written again.
void SysopDesk::Chat() {
  output_.WriteLine("");
  output_.SetColor(12);
  output_.WriteLine("Chat mode enabled. ESC exits.");
  output_.SetColor(9);
  // Matches the colour 9 set just above; the colour is changed only when the typing side changes.
  bool lastFromCaller = false;
  std::string word;
  // Cursor column just after the latest blank, where the current word begins; 0 until a blank has
  // been typed since the start or the last Enter.
  int wrapColumn = 0;
  std::uint8_t k = 0;
  do {
    k = input_.ReadKey();
    if (supervision_.KeyFromCaller() != lastFromCaller) {
      output_.SetColor(supervision_.KeyFromCaller() ? 14 : 9);
      lastFromCaller = supervision_.KeyFromCaller();
    }
    const char c = static_cast<char>(k);
    output_.WriteText(std::string_view(&c, 1));
    // ESC, too, is written, joins the word and may wrap the line before the chat ends.
    if (k == 8) {
      // The echoed backspace has already moved the cursor left; this blanks the character there
      // and steps back once more.
      output_.WriteText(" \b");
      if (!word.empty()) word.pop_back();
    } else if (k == 13) {
      // The carriage return was echoed above, so only the line feed is still needed.
      output_.WriteText("\n");
      wrapColumn = 0;
      word.clear();
    } else if (k == ' ') {
      wrapColumn = output_.CursorColumn();
      word.clear();
    } else {
      word += c;
    }
    if (output_.CursorColumn() >= 76) {
      // With no blank to break at, the line simply ends here and the word goes on below.
      if (wrapColumn == 0) {
        output_.WriteLine("");
      } else {
        // With the word starting at column 71 and the cursor now at 76, 5 characters are erased
        // and the word is written again on the new line. A blank that itself reaches column 76
        // gives 0: nothing to erase and an empty word.
        if (const int back = output_.CursorColumn() - wrapColumn; back > 0)
          for (int i = 0; i < back; ++i) output_.WriteText("\b \b");
        output_.WriteLine("");
        output_.WriteText(word);
      }
    }
  } while (k != 27);
  output_.SetColor(config_.defaultColor);
}

}  // namespace doorkit
