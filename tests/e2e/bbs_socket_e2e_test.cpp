// The real program started the way a BBS on Linux starts it for a telnet caller: a
// DOOR32.SYS naming a socket the door inherits, no terminal of its own. The test holds
// the caller's end of the socket and speaks telnet on it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "socket_caller.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;
constexpr int kInheritedFd = 10;  // the descriptor HeadlessDoor hands the door

TEST(BbsSocket, TelnetCallerFromDoor32CreatesAPlayerAndQuits) {
  harness::TempGameDir dir;
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n");
  // Written in lower case and with DOS line ends, as BBSes on Linux do.
  dir.Write("door32.sys", "2\r\n" + std::to_string(kInheritedFd) +
                              "\r\n38400\r\nTest BBS 1.0\r\n7\r\nSocket Sam\r\nsam\r\n100\r\n60\r\n1\r\n1\r\n");
  e2e::SocketEnds ends;
  e2e::SocketCaller caller{ends.caller};
  e2e::HeadlessDoor door(dir.path().string(), {}, ends.door);
  close(ends.door);
  ASSERT_TRUE(door.started());

  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  // The door offered to echo and to suppress go-ahead.
  EXPECT_NE(std::string::npos, caller.commands().find("\xfb\x01")) << "WILL ECHO";
  EXPECT_NE(std::string::npos, caller.commands().find("\xfb\x03")) << "WILL SGA";
  // A telnet client answers and ends lines with CR LF.
  caller.Send("\xff\xfd\x01\xff\xfd\x03N\r\n");
  ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("System: 1", kStep)) << caller.Text();
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  caller.Send("Q\r\n");
  ASSERT_TRUE(caller.WaitFor("are you sure (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  EXPECT_EQ(0, door.Finish(kStep)) << caller.Text();
  EXPECT_EQ(0u, dir.Read("NEWS.VTL").find("Socket Sam Logged on ")) << dir.Read("NEWS.VTL");
}

}  // namespace
