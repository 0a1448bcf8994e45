// The real host on loopback with real clients: Debian's telnet and ssh on
// pseudo-terminals, and raw sockets for rlogin, garbage and silence.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host_fixture.h"

namespace hosttest {
namespace {

// A message sent by one node shows on the other at its next poll, once a second.
constexpr auto kDelivery = 15s;

// A file that cannot be examined gives 0, so a missing file fails a comparison with 0600. The mask
// drops the file type: 0100600 becomes 0600.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Alma registers by telnet, while Bert has an account beforehand and goes from ssh straight to the
// game's first question. The notices then have to cross between two nodes in both directions.
TEST(HostE2e, TelnetCallerRegistersAndMeetsAnSshCaller) {
  HostGame game(8);
  game.AddAccount("Bert Two", "secret2");
  ASSERT_TRUE(game.Start()) << game.Log();

  Terminal alma(TelnetCommand(game.ports().telnet));
  Register(alma, "Alma One", "secret1");
  StartNewPlayer(alma);
  Terminal bert(SshCommand(game.ports().ssh, "Bert Two", "secret2"));
  StartNewPlayer(bert);

  // Positions are polled once a clock second: node 1 gives node 2 the time a player
  // would take to see him.
  std::this_thread::sleep_for(1100ms);
  const int neighbour = FirstWarpOfSectorOne(game.dir());
  ASSERT_GT(neighbour, 0);
  MoveTo(alma, neighbour);
  ASSERT_TRUE(bert.WaitFor("Alma One has just left the sector.", kDelivery + kStep)) << bert.Text();
  // Bert follows Alma, so both are in one sector again before he speaks.
  MoveTo(bert, neighbour);
  // Compared letter for letter with the game's output, so this text can change only together with
  // the game's.
  EXPECT_TRUE(alma.WaitFor("Bert Two has just enetered the sector.", kDelivery)) << alma.Text();
  bert.Send("SAY hello there\r");
  EXPECT_TRUE(alma.WaitFor("Bert Two says:  hello there", kDelivery)) << alma.Text();

  Quit(bert);
  Quit(alma);
  EXPECT_TRUE(alma.Ended(kStep));
  EXPECT_TRUE(bert.Ended(kStep));
  EXPECT_TRUE(game.WaitForLog("node 1 end: Alma One, exit code 0", kStep)) << game.Log();
  EXPECT_NE(std::string::npos, game.Log().find("node 2 end: Bert Two, exit code 0")) << game.Log();

  // Only hashes are kept, and only the host's user may read them or the host key.
  const std::string accounts = game.dir().Read("HOSTUSER.DAT");
  EXPECT_NE(std::string::npos, accounts.find("Alma One:$argon2id$")) << accounts;
  // Both passwords, secret1 and secret2, begin with this word, so one search covers the two.
  EXPECT_EQ(std::string::npos, accounts.find("secret"));
  EXPECT_EQ(0600u, ModeOf(game.dir().File("HOSTUSER.DAT")));
  EXPECT_EQ(0600u, ModeOf(game.dir().File("SSHHOST.KEY")));
}

TEST(HostE2e, AllNodesBusyAndShutdownSavesBothShips) {
  // Two nodes, so Alma and Bert fill the game and the third connection finds none free.
  HostGame game(2);
  game.AddAccount("Alma One", "secret1");
  game.AddAccount("Bert Two", "secret2");
  ASSERT_TRUE(game.Start()) << game.Log();

  Terminal alma(TelnetCommand(game.ports().telnet));
  LogIn(alma, "Alma One", "secret1");
  StartNewPlayer(alma);
  const int neighbour = FirstWarpOfSectorOne(game.dir());
  ASSERT_GT(neighbour, 0);
  // Alma leaves sector 1 before the shutdown, so her saved sector differs from the one Bert never
  // left. That tells a saved position from a starting one.
  MoveTo(alma, neighbour);
  Terminal bert(SshCommand(game.ports().ssh, "Bert Two", "secret2"));
  StartNewPlayer(bert);

  RawClient third(game.ports().telnet, "127.0.0.1");
  ASSERT_TRUE(third.connected());
  EXPECT_TRUE(third.WaitFor("All nodes are busy. Please call back later.", kStep)) << third.Text();
  EXPECT_TRUE(third.Closed(kStep));

  // Sent while both players are at the main prompt, so neither has quit by himself and the host
  // has to end both games.
  game.Signal(SIGTERM);
  EXPECT_TRUE(alma.WaitFor("The game is shutting down. Your ship is saved.", kStep)) << alma.Text();
  EXPECT_TRUE(bert.WaitFor("The game is shutting down. Your ship is saved.", kStep)) << bert.Text();
  EXPECT_EQ(0, game.Finish(kStep + kStep));
  const std::string log = game.Log();
  EXPECT_NE(std::string::npos, log.find("node 1 end: Alma One, exit code 0")) << log;
  EXPECT_NE(std::string::npos, log.find("node 2 end: Bert Two, exit code 0")) << log;
  EXPECT_EQ(neighbour, SectorOfPlayer(game.dir(), "Alma One"));
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Bert Two"));
  // 9 * 80 is 720 bytes, nine records of 80 with node n at n * 80. All zero means no presence
  // record is left behind.
  EXPECT_EQ(std::string(9 * 80, '\0'), game.dir().Read("NODES.VTL")) << "both nodes released";
  EXPECT_TRUE(alma.Ended(kStep));
  EXPECT_TRUE(bert.Ended(kStep));
}

TEST(HostE2e, ThreeWrongPasswordsEndTheCall) {
  HostGame game(8);
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  Terminal caller(TelnetCommand(game.ports().telnet));
  for (int i = 0; i < 3; ++i) {
    // LogIn waits for a new name prompt each time, so the host must ask again after each refusal.
    // The tries are wrong0, wrong1 and wrong2.
    LogIn(caller, "Alma One", "wrong" + std::to_string(i));
    ASSERT_TRUE(caller.WaitFor("Wrong name or password.", kStep)) << caller.Text();
  }
  EXPECT_TRUE(caller.WaitFor("Too many wrong tries. Goodbye.", kStep)) << caller.Text();
  EXPECT_TRUE(caller.Ended(kStep)) << caller.Text();
  EXPECT_TRUE(game.WaitForLog("three wrong tries", kStep)) << game.Log();
  // Checked after the call has ended: no node was started for a caller who failed to log in.
  EXPECT_EQ(std::string::npos, game.Log().find("node 1 start")) << game.Log();
}

// A linked board's caller plays under his name and the board's tag: never a host
// account's ship, nor another board's player of the same name.
TEST(HostE2e, RloginCallersPlayUnderTheirBoardsTagOnlyFromAllowedAddresses) {
  HostGame game(8, "RLOGINALLOW 127.0.0.1 ABC\nRLOGINALLOW 127.0.0.4 XYZ PASSWORDFIRST\n");
  game.AddAccount("Cara Three", "secret3");
  ASSERT_TRUE(game.Start()) << game.Log();

  RawClient stranger(game.ports().rlogin, "127.0.0.2");
  ASSERT_TRUE(stranger.connected());
  stranger.Send(std::string("\0bbsuser\0Eve Four\0ansi/38400\0", 29));
  EXPECT_TRUE(stranger.Closed(kStep));
  EXPECT_EQ("", stranger.Text());
  EXPECT_TRUE(game.WaitForLog("refused rlogin 127.0.0.2", kStep)) << game.Log();

  // RFC 1282's order; the name of a password-protected host account gets no further
  // than a player of the board's own.
  RawClient board(game.ports().rlogin, "127.0.0.1");
  ASSERT_TRUE(board.connected());
  board.Send(std::string("\0bbsuser\0CARA THREE\0ansi/38400\0", 31));
  StartNewPlayer(board);
  Quit(board);
  EXPECT_TRUE(board.Closed(kStep)) << board.Text();
  EXPECT_TRUE(game.WaitForLog("node 1 end: CARA THREE@ABC, exit code 0", kStep)) << game.Log();
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Cara Three@ABC"));
  EXPECT_EQ(-1, SectorOfPlayer(game.dir(), "Cara Three"));
  EXPECT_EQ(-1, SectorOfPlayer(game.dir(), "Eve Four"));

  // A board that sends its password first: the name is the second field, and the
  // password is never written anywhere.
  RawClient other(game.ports().rlogin, "127.0.0.4");
  other.Send(std::string("\0letmein\0Cara Three\0ansi/38400\0", 32));
  EXPECT_TRUE(other.WaitFor("use an alias (Y/N) ?", kStep)) << other.Text() << "a player of its own";
  EXPECT_TRUE(game.WaitForLog("login Cara Three@XYZ", kStep)) << game.Log();
  EXPECT_EQ(std::string::npos, game.Log().find("letmein"));

  // SIGHUP re-reads the settings: the second board is listed now. Its caller hangs up
  // at the game's first question, and the door ends as on any hang-up.
  game.dir().Write("HOST.CTL", game.dir().Read("HOST.CTL") + "RLOGINALLOW 127.0.0.2 DEF\n");
  game.Signal(SIGHUP);
  ASSERT_TRUE(game.WaitForLog("settings re-read", kStep)) << game.Log();
  {
    RawClient second(game.ports().rlogin, "127.0.0.2");
    second.Send(std::string("\0bbsuser\0Dan Five\0ansi/38400\0", 29));
    EXPECT_TRUE(second.WaitFor("use an alias (Y/N) ?", kStep)) << second.Text();
  }
  EXPECT_TRUE(game.WaitForLog("end: Dan Five@DEF, exit code 0", kStep)) << game.Log();
}

TEST(HostE2e, GarbageAndSilenceDoNotHoldUpARealCaller) {
  HostGame game(8, "LOGINSECONDS 10\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();

  RawClient silentTelnet(game.ports().telnet, "127.0.0.3");
  RawClient silentSsh(game.ports().ssh, "127.0.0.4");
  RawClient garbage(game.ports().telnet, "127.0.0.5");
  RawClient sshGarbage(game.ports().ssh, "127.0.0.6");
  std::string noise;
  for (int i = 0; i < 65536; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  noise += "\xff\xfa\x18";  // a sub-negotiation that never ends
  garbage.Send(noise);
  sshGarbage.Send(noise);
  for (int i = 0; i < 5; ++i) RawClient scan(game.ports().telnet, "127.0.0.7");  // connect, then go

  Terminal alma(TelnetCommand(game.ports().telnet));
  LogIn(alma, "Alma One", "secret1");
  StartNewPlayer(alma);

  // The silent ones are hung up when their login time is over.
  EXPECT_TRUE(silentTelnet.Closed(kStep));
  EXPECT_TRUE(silentSsh.Closed(kStep));
  EXPECT_TRUE(game.WaitForLog("login took too long", kStep)) << game.Log();
  EXPECT_TRUE(game.WaitForLog("penalty for 127.0.0.", kStep)) << game.Log() << "a login cut off is penalised";

  // One address gets so many connections at once, and no more.
  std::vector<std::unique_ptr<RawClient>> crowd;
  for (int i = 0; i < 4; ++i) crowd.push_back(std::make_unique<RawClient>(game.ports().telnet, "127.0.0.8"));
  for (auto& c : crowd) EXPECT_TRUE(c->WaitFor("Name: ", kStep)) << c->Text();
  RawClient fifth(game.ports().telnet, "127.0.0.8");
  EXPECT_TRUE(fifth.WaitFor("Too many connections from your address.", kStep)) << fifth.Text();
  EXPECT_TRUE(fifth.Closed(kStep));

  Quit(alma);
  EXPECT_TRUE(alma.Ended(kStep));
  EXPECT_TRUE(game.WaitForLog("node 1 end: Alma One, exit code 0", kStep)) << game.Log();
}

}  // namespace
}  // namespace hosttest
