// The host's web side between real processes: a WebSocket client of our own on a
// raw socket (frames masked as a browser masks them), beside a real telnet caller.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "web_caller.h"
#include "testing/ansi_text.h"

namespace hosttest {
namespace {

// The origin of the host's own pages, matching the Host header that WebCaller sends.
std::string Own(const HostGame& game) { return "http://127.0.0.1:" + std::to_string(game.ports().web); }

TEST(HostWebE2e, TheTerminalIsACallerLikeTelnetsAndOnlyOwnPagesOpenIt) {
  // With one place per address, each further caller below needs a loopback address of its own.
  HostGame game(8, "MAXPERADDRESS 1\nWEBORIGIN https://game.example.org\n");
  game.AddAccount("Cara Three", "secret3");
  ASSERT_TRUE(game.Start()) << game.Log();

  // A telnet caller holds 127.0.0.1's one place; its pages are still served.
  Terminal alma(TelnetCommand(game.ports().telnet));
  // The prompt shows that the telnet call has been taken before the web requests begin.
  ASSERT_TRUE(alma.WaitFor("Name: ", kStep)) << alma.Text();
  RawClient page(game.ports().web, "127.0.0.1");
  // Both requests go out in one send, so the connection must outlast the first answer; the second
  // asks for the close awaited below.
  page.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\nGET /scores HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(page.WaitFor("terminal.js", kStep)) << page.Text();
  EXPECT_TRUE(page.WaitFor("Player rankings", kStep)) << page.Text();
  EXPECT_TRUE(page.Closed(kStep));
  // The origin is the right one, so the 503 comes from the taken place.
  WebCaller full(game.ports().web, "127.0.0.1", Own(game));
  EXPECT_NE(std::string::npos, full.Answer(kStep).find("HTTP/1.1 503")) << full.rest();

  for (const std::string origin : {"http://evil.example", "null", ""}) {
    WebCaller stranger(game.ports().web, "127.0.0.2", origin);
    EXPECT_NE(std::string::npos, stranger.Answer(kStep).find("HTTP/1.1 403")) << origin;
  }
  EXPECT_TRUE(game.WaitForLog("may not open the terminal", kStep)) << game.Log();

  // The page behind a proxy, named in the settings, plays under the same accounts.
  WebCaller cara(game.ports().web, "127.0.0.3", "https://game.example.org");
  EXPECT_NE(std::string::npos, cara.Answer(kStep).find("HTTP/1.1 101")) << cara.rest();
  ASSERT_TRUE(cara.WaitFor("Name: ", kStep)) << cara.Text();
  cara.Type("Cara Three\r");
  ASSERT_TRUE(cara.WaitFor("Password: ", kStep)) << cara.Text();
  cara.Type("secret3\r");
  ASSERT_TRUE(cara.WaitFor("use an alias (Y/N) ?", kStep)) << cara.Text();
  cara.Type("N\r");
  ASSERT_TRUE(cara.WaitFor("ok (Y/N) ?", kStep)) << cara.Text();
  cara.Type("Y\r");
  ASSERT_TRUE(cara.WaitFor("Main command (?=Help) ?", kStep)) << cara.Text();
  EXPECT_NE(std::string::npos, game.Log().find("node 1 start: Cara Three (web 127.0.0.3)")) << game.Log();

  // A shutdown ends the web call as a hang-up does: the door saves and exits 0.
  game.Signal(SIGTERM);
  EXPECT_TRUE(cara.WaitFor("The game is shutting down. Your ship is saved.", kStep)) << cara.Text();
  EXPECT_TRUE(cara.WaitFor("<closed>", kStep)) << cara.Text();
  // The exit is awaited before the player files are read, so the host is no longer running when
  // the sector is checked.
  EXPECT_EQ(0, game.Finish(kStep + kStep));
  EXPECT_NE(std::string::npos, game.Log().find("node 1 end: Cara Three, exit code 0")) << game.Log();
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Cara Three"));
}

TEST(HostWebE2e, GarbageAndSilenceOnTheWebPortHoldUpNoOne) {
  HostGame game(8);
  ASSERT_TRUE(game.Start()) << game.Log();
  RawClient silent(game.ports().web, "127.0.0.4");
  RawClient garbage(game.ports().web, "127.0.0.5");
  // The length of 11 is needed because the literal contains zero bytes, at which a plain C string
  // would end.
  garbage.Send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + std::string(3000, '\xff') + "\r\n\r\n");
  RawClient huge(game.ports().web, "127.0.0.6");
  huge.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n");
  RawClient half(game.ports().web, "127.0.0.7");
  // The blank line that ends the headers is left out, so this request never becomes complete.
  half.Send("GET / HTTP/1.1\r\nHost: x\r\n");

  // The four clients above are still connected while this caller has to reach the name prompt.
  WebCaller caller(game.ports().web, "127.0.0.8", Own(game));
  EXPECT_NE(std::string::npos, caller.Answer(kStep).find("HTTP/1.1 101")) << caller.rest();
  EXPECT_TRUE(caller.WaitFor("Name: ", kStep)) << caller.Text();
  EXPECT_TRUE(garbage.WaitFor("400 Bad Request", kStep)) << garbage.Text();
  EXPECT_TRUE(garbage.Closed(kStep));
  EXPECT_TRUE(huge.WaitFor("400 Bad Request", kStep)) << huge.Text();
  // An idle or unfinished request is closed within seconds, not at the login deadline.
  EXPECT_TRUE(silent.Closed(kStep));
  EXPECT_TRUE(half.Closed(kStep));
  game.Signal(SIGTERM);
  EXPECT_EQ(0, game.Finish(kStep + kStep));
}

// One call per account, from the browser: the telnet call of the same account is
// offered to be ended, and Y takes the ship over.
TEST(HostWebE2e, ASecondLoginFromTheBrowserTakesTheShipOver) {
  HostGame game(8, "DOORGRACESECONDS 2\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  Terminal first(TelnetCommand(game.ports().telnet));
  LogIn(first, "Alma One", "secret1");
  StartNewPlayer(first);
  WebCaller web(game.ports().web, "127.0.0.2", Own(game));
  EXPECT_NE(std::string::npos, web.Answer(kStep).find("HTTP/1.1 101")) << web.rest();
  ASSERT_TRUE(web.WaitFor("Name: ", kStep)) << web.Text();
  web.Type("Alma One\r");
  ASSERT_TRUE(web.WaitFor("Password: ", kStep)) << web.Text();
  web.Type("secret1\r");
  ASSERT_TRUE(web.WaitFor("You are already playing on node 1. End that call and continue here (Y/N)? ", kStep))
      << web.Text();
  web.Type("Y\r");
  EXPECT_TRUE(first.WaitFor("Your account has logged in on another call. Goodbye.", kStep)) << first.Text();
  EXPECT_TRUE(first.Ended(kStep));
  EXPECT_TRUE(web.WaitFor("Main command (?=Help) ?", kStep)) << web.Text();
  EXPECT_TRUE(game.WaitForLog("node 1 end: Alma One, exit code 0", kStep)) << game.Log();
}

}  // namespace
}  // namespace hosttest
