// The sysop's own screens reached by ALT keys: system information, help and chat.
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/door.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

// The prompt "Message: " takes 9 columns, so prompt and longest text together fill 79 columns of
// the status row.
constexpr std::size_t kSysopMessageLength = 70;

}  // namespace

// The labels are padded to 13 characters before the colon, so the values line up with one another
// and with the lines SysopScreen adds below.
void Door::ShowCallerDetails() {
  LocalWriteLine("    Baud rate: " + std::to_string(caller.baudRate));
  LocalWriteLine("        Local: " + std::string(caller.localMode ? "TRUE" : "FALSE"));
  LocalWriteLine("     Graphics: " + std::to_string(caller.graphicsLevel));
  LocalWriteLine("    Time left: " + std::to_string(caller.minutesAllowed));
  LocalWriteLine("     Com Port: " + std::to_string(config.comPort));
  LocalWriteLine("         User: " + caller.userFirstName + " " + caller.userLastName);
  LocalWriteLine(" Access level: " + std::to_string(caller.accessLevel));
}

// Shows help or system information on the local screen while the caller sees only the stand-by
// line. That line is written before the save, so it is still there after the restore.
void Door::SysopScreen(bool help) {
  WriteLine("");
  WriteLine("Sysop using system, please stand-by....");
  const LocalScreen::Saved saved = screen_.Save();
  screen_.ClearWindow();
  if (help) {
    LocalWriteLine("                     - - - Lumen Kit Help - - -");
    LocalWriteLine("");
    LocalWriteLine("             ALT-I  System info        ALT-C  Forced chat mode ");
    LocalWriteLine("             UP-ARR Time limit + 2     DN-ARR Time limit - 2   ");
    LocalWriteLine("             ALT-D  Drop to DOS        ALT-H  Help             ");
    LocalWriteLine("             ALT-K  Hang up caller     ALT-M  Message caller   ");
    LocalWriteLine("                        ALT-F  Toggle Filter                              ");
    for (int i = 0; i < 14; ++i) LocalWriteLine("");
    // Places the prompt by position, so it does not depend on how many blank lines went before.
    screen_.GotoXY(1, 20);
    LocalWrite("                       - Any key to continue -");
  } else {
    LocalWriteLine("");
    LocalWriteLine("- Current system information -");
    LocalWriteLine("");
    ShowCallerDetails();
    LocalWriteLine("  Time-credit: " + std::to_string(timeCredit));
    LocalWriteLine("    Time-left: " + std::to_string(MinutesLeft()));
    LocalWriteLine("  Node number: " + std::to_string(caller.nodeNumber));
    LocalWriteLine("");
    LocalWrite("  - - - Hit any key - - - ");
  }
  WaitLocalKey();
  screen_.Restore(saved);
}

void Door::SysopShell() {
  WriteLine("");
  WriteLine("Sysop dropping to Dos, please stand-by....");
  const LocalScreen::Saved saved = screen_.Save();
  // Flushes before the port is closed, so that the stand-by text is not left waiting behind a
  // closed line.
  Flush();
  // Null for a local session or when there is no port; the close and the reopen below are then
  // both skipped.
  CallerPort* line = caller.localMode ? nullptr : devices_.port;
  if (line != nullptr) line->Close();
  // An installed shell function knows nothing of the terminal, so it is run between Suspend and
  // Resume; otherwise the terminal runs its own shell.
  if (sysopShell_) {
    terminal().Suspend();
    sysopShell_();
    terminal().Resume();
  } else {
    terminal().RunShell();
  }
  if (line != nullptr) line->Reopen();
  screen_.Restore(saved);
}

void Door::SysopHangUp() {
  // The goodbye has to be written before EndCall, while there is still a call to send it on.
  WriteLine("");
  WriteLine("The sysop has ended your call. Goodbye.");
  EndCall("Caller hung up by the sysop, returning to BBS.", "sysop");
}

void Door::SysopMessage() {
  // The sysop types on the status row, so the caller's screen is left as it is.
  const LocalScreen::Saved saved = screen_.Save();
  // Window bounds and attribute are noted separately and set again by hand after the restore.
  const int top = screen_.WindowTop();
  const int bottom = screen_.WindowBottom();
  const std::uint8_t attribute = screen_.Attribute();
  screen_.SetWindow(1, screen_.rows());
  screen_.GotoXY(1, screen_.rows());
  screen_.ClearToEndOfLine();
  screen_.Write("Message: ");
  std::string text;
  // Enter ends the input. Backspace arrives as 8 or 127; other codes below 32 are dropped, and so
  // is text past the length limit.
  for (std::uint8_t k = WaitLocalKey(); k != 13; k = WaitLocalKey()) {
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
  screen_.SetWindow(top, bottom);
  screen_.GotoXY(saved.column, saved.row);
  // The prompt was typed over the status row, so a fresh drawing of it is requested.
  statusDrawPending = true;
  // Enter on an empty line cancels: the local screen is already back and the caller gets nothing.
  if (text.empty()) return;
  // The message is shown in color 14, after which the caller's text goes on in the color it had.
  const std::uint8_t color = currentColor;
  WriteText("\r\n");
  SetColor(14);
  WriteText("Sysop: " + text);
  SetColor(color);
  WriteText("\r\n");
}

// Echoes keys from both sides into one conversation, switching color when the typist changes and
// wrapping whole words near the right edge.
void Door::Chat() {
  WriteLine("");
  SetColor(12);
  WriteLine("Chat mode enabled. ESC exits.");
  SetColor(9);
  // False matches the color 9 just set, so the first key from the caller is what switches to 14.
  bool lastFromCaller = false;
  std::string word;
  // The column just after the last blank on this line, where the current word starts; 0 while the
  // line has no blank to break at.
  int wrapColumn = 0;
  std::uint8_t k = 0;
  do {
    k = ReadKey();
    if (keyFromCaller != lastFromCaller) {
      SetColor(keyFromCaller ? 14 : 9);
      lastFromCaller = keyFromCaller;
    }
    const char c = static_cast<char>(k);
    WriteText(std::string_view(&c, 1));
    // ESC, too, is written, joins the word and may wrap the line before the chat ends.
    if (k == 8) {
      // The echo has already moved the cursor back, so a blank and one more step back finish the
      // erasing.
      WriteText(" \b");
      if (!word.empty()) word.pop_back();
    } else if (k == 13) {
      WriteText("\n");
      wrapColumn = 0;
      word.clear();
    } else if (k == ' ') {
      wrapColumn = CursorColumn();
      word.clear();
    } else {
      word += c;
    }
    if (CursorColumn() >= 76) {
      if (wrapColumn == 0) {
        WriteLine("");
      } else {
        // A word begun at column 70 that reaches 76 gives 6: six characters are rubbed out and the
        // word is written again on the next line. When a blank itself lands on the limit, the
        // difference is 0 and nothing is erased.
        if (const int back = CursorColumn() - wrapColumn; back > 0)
          for (int i = 0; i < back; ++i) WriteText("\b \b");
        WriteLine("");
        WriteText(word);
      }
    }
  } while (k != 27);
  SetColor(config.defaultColor);
}

}  // namespace doorkit
