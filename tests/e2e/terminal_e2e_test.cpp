// The real program on the sysop's terminal: TERM values the system may not know, terminals
// with eight colours, messages that must outlive the console, the sysop's shell, and a
// terminal that hangs up without a signal.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "pty_session.h"
#include "socket_caller.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;
constexpr const char* kAltD = "\x1b" "d";

e2e::PtyOptions OnTerminal(const char* term) {
  e2e::PtyOptions options;
  options.term = term;
  return options;
}

// Whatever TERM says, `vantrel /L` shows its console and can be played.
TEST(TerminalTypes, UnknownTypesFallBackToABasicTerminal) {
  for (const char* term : {"xterm-kitty", "alacritty", "xterm-16color", "vantrel-no-such-terminal", "screen.xterm-new"}) {
    SCOPED_TRACE(term);
    harness::TempGameDir dir;
    e2e::PtySession game(dir.path().string(), {"/L"}, OnTerminal(term));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(e2e::LogOnNewPlayer(game, "Ty", "Pist", kStep));
    game.Send("Q\r");
    ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
    game.Send("Y\r");
    EXPECT_EQ(0, game.Finish(kStep)) << game.Text();
  }
}

// Terminals with 8 colours and 64 pairs show the game's colours, bright ones in bold.
TEST(TerminalTypes, EightColourTerminalsShowColours) {
  const std::regex foreground("\x1b\\[(?:[0-9;]*;)?3[0-6](?:;[0-9;]*)?m");
  for (const char* term : {"xterm", "linux", "screen", "ansi"}) {
    SCOPED_TRACE(term);
    harness::TempGameDir dir;
    e2e::PtySession game(dir.path().string(), {"/S"}, OnTerminal(term));
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitFor("use an alias (Y/N) ?", kStep)) << game.Text();
    EXPECT_TRUE(std::regex_search(game.Raw(), foreground)) << "no colour but grey and white was drawn";
  }
}

// Stops are written again once the console is gone, so they stay on the sysop's screen,
// and a door that could not serve the caller fails.
TEST(TerminalStops, MessagesStayReadableAfterTheExit) {
  struct Case {
    const char* name;
    std::string controlFile;
    std::vector<std::string> args;
    const char* expected;
    int exitCode;
  };
  const Case cases[] = {
      {"no GAME.CTL", "", {"/L"}, "Configuration file, GAME.CTL, is missing!", 1},
      {"bad line", "BBSTYPE\tPCB99\n", {}, "Invalid Parameter, BBSTYPE\tPCB99", 1},
      {"node 9", "BBSTYPE QUICK\n", {"9"}, "Node 9 is not one of this game's nodes (1 to 8); returning to the BBS.", 1},
      {"help", "QUIET\n", {"/?"}, "/L       local mode", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::TempGameDir dir;
    if (c.name == std::string("no GAME.CTL")) std::remove(dir.File("GAME.CTL").c_str());
    else if (!c.controlFile.empty()) dir.Write("GAME.CTL", c.controlFile);
    dir.Write("DORINFO9.DEF", "BBS\nA\nB\nCOM0\n0 BAUD,N,8,1\n0\nJOE\nCALLER\nX\n1\n10\n30\n");
    e2e::PtySession game(dir.path().string(), c.args);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(c.exitCode, game.Finish(kStep)) << game.Text();
    // After the console's last word (leaving the alternate screen, if it used one).
    const std::string& raw = game.Raw();
    const auto left = raw.rfind("\x1b[?1049l");
    EXPECT_NE(std::string::npos, raw.find(c.expected, left == std::string::npos ? 0 : left)) << game.Text();
    EXPECT_FALSE(dir.Exists("NODES.VTL"));
  }
}

// ALT-D runs the sysop's shell on the console; the game carries on when it ends.
TEST(SysopShell, AltDRunsTheShellAndComesBack) {
  harness::TempGameDir dir;
  const std::string marker = dir.File("shell-ran");
  dir.Write("shell.sh", "#!/bin/sh\ntouch '" + marker + "'\necho shell for the sysop\n");
  chmod(dir.File("shell.sh").c_str(), 0755);
  e2e::PtyOptions options;
  options.environment = {"COMSPEC=" + dir.File("shell.sh")};
  e2e::PtySession game(dir.path().string(), {"/S"}, options);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("use an alias (Y/N) ?", kStep)) << game.Text();
  game.Send(kAltD);
  ASSERT_TRUE(game.WaitFor("shell for the sysop", kStep)) << game.Text();
  EXPECT_TRUE(dir.Exists("shell-ran"));
  // The console is drawn again once the shell has ended.
  ASSERT_TRUE(game.WaitFor("use an alias (Y/N) ?", kStep)) << game.Text();
  game.Send("N\r");
  ASSERT_TRUE(game.WaitFor("ok (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  ASSERT_TRUE(game.WaitFor("Main command (?=Help) ?", kStep)) << game.Text();
  game.Send("Q\r");
  ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();
}

// The sysop's terminal hangs up and no SIGHUP comes: the console goes headless, the
// caller is still served, and the door does not spin.
TEST(DeadTerminal, CallerIsStillServedWithoutABusyLoop) {
  harness::TempGameDir dir;
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n");
  dir.Write("door32.sys", e2e::Door32Sys("Dana Dead"));
  e2e::SocketEnds ends;
  e2e::PtyOptions options;
  options.inheritedFd = ends.door;
  options.shieldFromHangUp = true;
  e2e::PtySession console(dir.path().string(), {}, options);
  close(ends.door);
  e2e::SocketCaller caller(ends.caller);
  ASSERT_TRUE(console.started());
  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  ASSERT_TRUE(console.WaitFor("use an alias (Y/N) ?", kStep)) << console.Text();
  console.CloseTerminal();
  const long before = e2e::CpuTicks(console.programPid());
  std::this_thread::sleep_for(2s);
  const long used = e2e::CpuTicks(console.programPid()) - before;
  // A spinning door burns all 2 s (about 200 ticks); waiting costs next to nothing.
  EXPECT_LT(used, 50) << "CPU ticks in 2 s";
  caller.Send("N\r\n");
  ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  caller.Send("Q\r\n");
  ASSERT_TRUE(caller.WaitFor("are you sure (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  EXPECT_EQ(0, console.Finish(kStep));
}

// A local game whose terminal hangs up ends in order instead of waiting for ever.
TEST(DeadTerminal, LocalGameEnds) {
  harness::TempGameDir dir;
  e2e::PtyOptions options;
  options.shieldFromHangUp = true;
  e2e::PtySession game(dir.path().string(), {"/S"}, options);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("use an alias (Y/N) ?", kStep)) << game.Text();
  game.CloseTerminal();
  EXPECT_EQ(0, game.Finish(kStep));
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("call end: console closed\n"));
}

}  // namespace
