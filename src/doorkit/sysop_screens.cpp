// The sysop's own screens reached by ALT keys: system information, help and chat.
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/door.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

std::string TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

}  // namespace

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
    LocalWriteLine("                        ALT-F  Toggle Filter                              ");
    for (int i = 0; i < 15; ++i) LocalWriteLine("");
    screen_.GotoXY(1, 20);
    LocalWrite("                       - Any key to continue -");
  } else {
    LocalWriteLine("");
    LocalWriteLine("- Current system information -");
    LocalWriteLine("");
    LocalWriteLine("    Baud rate: " + std::to_string(caller.baudRate));
    LocalWriteLine("        Local: " + TrueFalse(caller.localMode));
    LocalWriteLine("     Graphics: " + std::to_string(caller.graphicsLevel));
    LocalWriteLine("    Time left: " + std::to_string(caller.minutesAllowed));
    LocalWriteLine("     Com Port: " + std::to_string(config.comPort));
    LocalWriteLine("         User: " + caller.userFirstName + " " + caller.userLastName);
    LocalWriteLine(" Access level: " + std::to_string(caller.accessLevel));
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
  Flush();
  CallerPort* line = caller.localMode ? nullptr : devices_.port;
  if (line != nullptr) line->Close();
  if (sysopShell_) {
    terminal().Suspend();
    sysopShell_();
    terminal().Resume();
  }
  if (line != nullptr) line->Reopen();
  screen_.Restore(saved);
}

void Door::Chat() {
  WriteLine("");
  SetColor(12);
  WriteLine("Chat mode enabled. ESC exits.");
  SetColor(9);
  bool lastFromCaller = false;
  std::string word;
  int wrapColumn = 0;
  for (;;) {
    const std::uint8_t k = ReadKey();
    if (keyFromCaller != lastFromCaller) {
      SetColor(keyFromCaller ? 14 : 9);
      lastFromCaller = keyFromCaller;
    }
    const char c = static_cast<char>(k);
    WriteText(std::string_view(&c, 1));
    if (k == 27) break;
    if (k == 8) {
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
        if (const int back = CursorColumn() - wrapColumn; back > 0)
          for (int i = 0; i < back; ++i) WriteText("\b \b");
        WriteLine("");
        WriteText(word);
      }
    }
  }
  SetColor(config.defaultColor);
}

}  // namespace doorkit
