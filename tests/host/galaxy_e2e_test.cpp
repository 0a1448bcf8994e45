// Two galaxies on one host, between real processes: a telnet caller's menu, a board's
// xtrn= over rlogin, a page's ?game= on the WebSocket, one account playing in both at
// once, each galaxy's own nodes and its own scoreboard.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "web_caller.h"

namespace hosttest {
namespace {

std::string BoardHello(const std::string& name, const std::string& terminal) {
  return std::string(1, '\0') + "bbsuser" + '\0' + name + '\0' + terminal + '\0';
}

std::string Fetch(int port, const std::string& path) {
  RawClient page(port, "127.0.0.1");
  page.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  page.Closed(kStep);
  return page.Text();
}

TEST(HostGalaxiesE2e, CallersPickAGalaxyAndEachHasItsOwnNodes) {
  harness::TempGameDir core;
  core.Write("GAME.CTL", core.Read("GAME.CTL") + "\nMAXNODES 1\n");
  HostGame game(8, "GAME RIM . The Outer Rim\nGAME core " + core.path().string() +
                       " The Core\nRLOGINALLOW 127.0.0.1 ABC\nWEBORIGIN http://game.example.org\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  EXPECT_TRUE(game.WaitForLog("galaxy CORE in " + core.path().string() + " (1 nodes)", kStep)) << game.Log();

  // A telnet caller is shown the menu after his login; a wrong answer shows it again.
  Terminal alma(TelnetCommand(game.ports().telnet));
  LogIn(alma, "Alma One", "secret1");
  ASSERT_TRUE(alma.WaitFor("1. The Outer Rim (RIM): 0 players on now", kStep)) << alma.Text();
  ASSERT_TRUE(alma.WaitFor("2. The Core (CORE): 0 players on now", kStep)) << alma.Text();
  ASSERT_TRUE(alma.WaitFor("Which galaxy (1-2)? ", kStep)) << alma.Text();
  alma.Send("7\r");
  ASSERT_TRUE(alma.WaitFor("There is no such galaxy here.", kStep)) << alma.Text();
  ASSERT_TRUE(alma.WaitFor("Which galaxy (1-2)? ", kStep)) << alma.Text();
  alma.Send("core\r");
  StartNewPlayer(alma);
  EXPECT_TRUE(game.WaitForLog("node 1 of CORE start: Alma One (telnet", kStep)) << game.Log();

  // The same account in the other galaxy at once: the one call per account is per
  // galaxy, and ?game= on the WebSocket skips the menu.
  WebCaller web(game.ports().web, "127.0.0.2", "http://game.example.org", "/play?game=rim");
  EXPECT_NE(std::string::npos, web.Answer(kStep).find("HTTP/1.1 101")) << web.rest();
  LogIn(web, "Alma One", "secret1");
  ASSERT_TRUE(web.WaitFor("use an alias (Y/N) ?", kStep)) << web.Text();
  EXPECT_EQ(std::string::npos, web.Text().find("Which galaxy")) << web.Text();
  EXPECT_EQ(std::string::npos, web.Text().find("already playing")) << web.Text();
  web.Type("N\r");
  ASSERT_TRUE(web.WaitFor("ok (Y/N) ?", kStep)) << web.Text();
  web.Type("Y\r");
  ASSERT_TRUE(web.WaitFor("Main command (?=Help) ?", kStep)) << web.Text();
  EXPECT_TRUE(game.WaitForLog("node 1 of RIM start: Alma One (web 127.0.0.2)", kStep)) << game.Log();

  // A board names the galaxy in the terminal type.
  RawClient board(game.ports().rlogin, "127.0.0.1");
  board.Send(BoardHello("Bea Two", "xtrn=RIM/38400"));
  StartNewPlayer(board);
  EXPECT_TRUE(game.WaitForLog("node 2 of RIM start: Bea Two@ABC", kStep)) << game.Log();

  // An unknown code gets the menu, with who plays where; the Core's one node is taken
  // while the Rim has room.
  RawClient lost(game.ports().rlogin, "127.0.0.1");
  lost.Send(BoardHello("Cid Three", "xtrn=NOPE/38400"));
  ASSERT_TRUE(lost.WaitFor("1. The Outer Rim (RIM): 2 players on now", kStep)) << lost.Text();
  ASSERT_TRUE(lost.WaitFor("2. The Core (CORE): 1 player on now", kStep)) << lost.Text();
  lost.Send("2\r");
  ASSERT_TRUE(lost.WaitFor("All nodes are busy. Please call back later.", kStep)) << lost.Text();
  EXPECT_TRUE(game.WaitForLog("no galaxy \"NOPE\", the menu instead", kStep)) << game.Log();

  // Each galaxy has its own page; /scores lists them.
  const std::string index = Fetch(game.ports().web, "/scores");
  EXPECT_NE(std::string::npos, index.find("<a href=\"scores/RIM\">The Outer Rim</a>")) << index;
  EXPECT_NE(std::string::npos, index.find("<a href=\"scores/CORE\">The Core</a>")) << index;
  const std::string corePage = Fetch(game.ports().web, "/scores/core");
  EXPECT_NE(std::string::npos, corePage.find("<h1>The Core: Vantrel II</h1>")) << corePage;
  EXPECT_NE(std::string::npos, corePage.find("Alma One <span class=\"connection\">(telnet)")) << corePage;
  EXPECT_EQ(std::string::npos, corePage.find("Bea Two")) << corePage;
  const std::string rimJson = Fetch(game.ports().web, "/scores/RIM.json");
  EXPECT_NE(std::string::npos, rimJson.find("\"board\":\"The Outer Rim\"")) << rimJson;
  EXPECT_NE(std::string::npos, rimJson.find("Bea Two")) << rimJson;
  EXPECT_NE(std::string::npos, Fetch(game.ports().web, "/scores/NOPE").find("404")) << "no such galaxy";

  game.Signal(SIGTERM);
  EXPECT_EQ(0, game.Finish(kStep + kStep));
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Alma One"));
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Bea Two@ABC"));
  EXPECT_EQ(1, SectorOfPlayer(core, "Alma One"));
  EXPECT_EQ(-1, SectorOfPlayer(core, "Bea Two@ABC"));
  EXPECT_TRUE(core.Exists("HOSTNODE/NODE1/DOOR32.SYS"));
}

TEST(HostGalaxiesE2e, TheMaintenanceTimeRunsEachGalaxysDailyRun) {
  harness::TempGameDir core;
  // Past the time already, so the host catches up today's run at its start.
  HostGame game(8, "GAME RIM . The Outer Rim\nGAME CORE " + core.path().string() + " The Core\nMAINTENANCE 00:00\n");
  ASSERT_TRUE(game.Start()) << game.Log();
  EXPECT_TRUE(game.WaitForLog("daily run of RIM ended with exit code 0", kStep)) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(0, game.Finish(kStep));
  EXPECT_NE(std::string::npos, game.Log().find("daily run of CORE ended with exit code 0")) << game.Log();
}

}  // namespace
}  // namespace hosttest
