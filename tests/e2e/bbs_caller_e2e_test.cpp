// The real program started the way a BBS on Linux starts it, with no terminal: a telnet
// caller on an inherited socket, and what the sysop finds afterwards on standard error
// and in VANTREL.LOG.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "socket_caller.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;

class BbsCallerTest : public testing::Test {
 protected:
  void Prepare(const std::string& extraKeys, const std::string& name = "Socket Sam") {
    dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n" + extraKeys);
    dir.Write("door32.sys", e2e::Door32Sys(name));
  }
  // Starts the door for the caller on the socket.
  void Start(const std::vector<std::string>& args = {}) {
    door = std::make_unique<e2e::HeadlessDoor>(dir.path().string(), args, ends.door);
    close(ends.door);
    ASSERT_TRUE(door->started());
  }
  // From the first prompt to the main prompt as a new player with the BBS name.
  void LogOnAsNewPlayer() {
    ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
    caller.Send("N\r\n");
    ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
    caller.Send("Y\r\n");
    ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  }
  void Quit() {
    caller.Send("Q\r\n");
    ASSERT_TRUE(caller.WaitFor("are you sure (Y/N) ?", kStep)) << caller.Text();
    caller.Send("Y\r\n");
    EXPECT_EQ(0, door->Finish(kStep)) << caller.Text();
  }

  harness::TempGameDir dir;
  e2e::SocketEnds ends;
  e2e::SocketCaller caller{ends.caller};
  std::unique_ptr<e2e::HeadlessDoor> door;
};

// Linux telnet, PuTTY and SSH clients send DEL for backspace.
TEST_F(BbsCallerTest, DeleteFromTheCallerIsABackspace) {
  Prepare("");
  Start();
  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("as your alias ?", kStep)) << caller.Text();
  caller.Send("Zorgx\x7f\r\n");
  ASSERT_TRUE(caller.WaitFor("Is \"Zorg\" ok (Y/N) ?", kStep)) << caller.Text();
  EXPECT_NE(std::string::npos, caller.data().find("x\b \b"));
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  Quit();
}

TEST_F(BbsCallerTest, TelnetBinaryIsAcceptedBothWays) {
  Prepare("");
  Start();
  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  caller.Send(std::string("\xff\xfd\x00\xff\xfb\x00", 6));
  caller.Send("N\r\n");
  ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
  EXPECT_NE(std::string::npos, caller.commands().find(std::string("\xfb\x00", 2))) << "WILL BINARY";
  EXPECT_NE(std::string::npos, caller.commands().find(std::string("\xfd\x00", 2))) << "DO BINARY";
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  Quit();
  const std::string log = dir.Read("VANTREL.LOG");
  EXPECT_NE(std::string::npos, log.find(" node 1: call start: SOCKET SAM, telnet socket 10\n")) << log;
  EXPECT_NE(std::string::npos, log.find(" node 1: call end: quit\n")) << log;
}

// A caller who types ahead and reads nothing: the door waits for the line instead of
// keeping its answers, and serves the caller once he reads again.
TEST_F(BbsCallerTest, OutputToACallerWhoDoesNotReadIsBounded) {
  Prepare("");
  Start();
  LogOnAsNewPlayer();
  std::string flood(1 << 20, '\r');
  // The door takes input only as it gets its answers out, so this cannot all go at once.
  std::size_t sent = 0;
  for (int round = 0; round < 200 && sent < flood.size(); ++round) {
    const ssize_t n = send(ends.caller, flood.data() + sent, flood.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<std::size_t>(n);
    usleep(10'000);
  }
  EXPECT_LT(sent, flood.size()) << "the door kept reading while its answers piled up";
  std::ifstream status("/proc/" + std::to_string(door->pid()) + "/status");
  std::string line;
  long rssKb = 0;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) rssKb = std::stol(line.substr(6));
  EXPECT_LT(rssKb, 64 * 1024) << "the door's memory grew with what the caller did not read";
  // Hanging up ends the call even while the door waits for the line.
  shutdown(ends.caller, SHUT_RDWR);
  EXPECT_EQ(0, door->Finish(kStep));
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("call end: carrier\n"));
}

// With a limit of one minute the warning comes at once (the end itself, a minute on, is
// left to the unit tests); a key keeps the call going.
TEST_F(BbsCallerTest, IdleLimitWarnsTheCaller) {
  Prepare("IDLELIMIT 1\n");
  Start();
  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  ASSERT_TRUE(caller.WaitFor("the call ends in one minute unless you press one", kStep)) << caller.Text();
  caller.Send("N\r\n");
  ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  Quit();
}

TEST_F(BbsCallerTest, Utf8CallerSeesUtf8) {
  Prepare("");
  Start({"/UTF8"});
  LogOnAsNewPlayer();
  // Whatever the game sends arrives as well-formed UTF-8, never as bare PC bytes.
  const std::string& data = caller.data();
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c < 0x80) continue;
    const std::size_t length = c >= 0xE0 ? 3 : 2;
    ASSERT_TRUE(c >= 0xC2 && c < 0xF0) << "byte " << i;
    ASSERT_LT(i + length - 1, data.size());
    for (std::size_t k = 1; k < length; ++k)
      ASSERT_EQ(0x80, static_cast<unsigned char>(data[i + k]) & 0xC0) << "byte " << i + k;
    i += length - 1;
  }
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("telnet socket 10, UTF-8"));
  Quit();
}

TEST_F(BbsCallerTest, CarrierLossIsLoggedAndReported) {
  Prepare("");
  Start();
  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  shutdown(ends.caller, SHUT_RDWR);
  EXPECT_EQ(0, door->Finish(kStep));
  EXPECT_NE(std::string::npos, door->errors().find("Carrier Dropped, returning to BBS."));
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("call end: carrier\n"));
}

// What the door cannot serve ends with a line on standard error and a failing exit code.
TEST(HeadlessStops, ReportedOnStandardErrorWithAFailure) {
  struct Case {
    const char* name;
    std::string controlFile;  // "" leaves none
    std::vector<std::string> args;
    const char* expected;
    int exitCode;
  };
  const Case cases[] = {
      {"no GAME.CTL", "", {}, "Configuration file, GAME.CTL, is missing!", 1},
      {"bad BBSTYPE", "BBSTYPE FOO\n", {}, "Invalid Parameter, BBSTYPE FOO", 1},
      {"bad STATUS", "STATUS maybe\n", {}, "Invalid Parameter, STATUS maybe", 1},
      {"bad MAXNODES", "MAXNODES 12\n", {"/M"}, "Invalid Parameter, MAXNODES 12", 1},
      {"no drop file", "BBSTYPE DOORSYS\n", {}, "Error in opening \"door.sys\"", 1},
      {"node 9", "BBSTYPE QUICK\n", {"9"}, "Node 9 is not one of this game's nodes (1 to 8)", 1},
      {"help", "QUIET\n", {"/?"}, "/L       local mode", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::TempGameDir dir;
    if (c.controlFile.empty()) std::remove(dir.File("GAME.CTL").c_str());
    else dir.Write("GAME.CTL", c.controlFile);
    dir.Write("DORINFO9.DEF", "BBS\nA\nB\nCOM0\n0 BAUD,N,8,1\n0\nJOE\nCALLER\nX\n1\n10\n30\n");
    e2e::HeadlessDoor door(dir.path().string(), c.args);
    ASSERT_TRUE(door.started());
    EXPECT_EQ(c.exitCode, door.Finish(kStep));
    EXPECT_NE(std::string::npos, door.errors().find(c.expected)) << door.errors();
    EXPECT_FALSE(dir.Exists("NODES.VTL")) << "nothing is written";
  }
}

}  // namespace
