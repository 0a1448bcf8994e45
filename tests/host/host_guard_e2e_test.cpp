// The host against callers who try to hold it shut or bend it, on loopback from
// several source addresses (every 127.x.y.z is this machine): double logins, silent
// crowds, password guessing, callers who go without a word, the small things a
// sysop reads in the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host_fixture.h"

namespace hosttest {
namespace {

using std::chrono::steady_clock;

// The node number goes between these two pieces, so a test checks which node the host names as
// well as the wording.
constexpr const char* kAlreadyPlaying = "You are already playing on node ";
constexpr const char* kEndThatCall = ". End that call and continue here (Y/N)? ";

// The pid the log gives for the door of node `node`.
pid_t DoorPid(const std::string& log, int node) {
  // Searches from the end of the log, since a node may have been started more than once and only
  // the latest door is meant. From "pid 4711" the four characters "pid " are skipped and stol
  // stops at the first non-digit. Without a match the result is -1, which must never reach kill.
  const std::string mark = "node " + std::to_string(node) + " start: ";
  const std::size_t at = log.rfind(mark);
  const std::size_t pid = at == std::string::npos ? at : log.find("pid ", at);
  return pid == std::string::npos ? -1 : static_cast<pid_t>(std::stol(log.substr(pid + 4)));
}

// Three calls share one account: the first plays, the second declines to replace it and the third
// accepts. The door has two seconds of grace to end after its caller is hung up.
TEST(HostGuard, ASecondLoginOfAnAccountOffersToEndTheFirst) {
  HostGame game(8, "DOORGRACESECONDS 2\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  Terminal first(TelnetCommand(game.ports().telnet));
  LogIn(first, "Alma One", "secret1");
  StartNewPlayer(first);
  const int neighbour = FirstWarpOfSectorOne(game.dir());
  // Leaving sector 1, where a new player starts, lets the later sector check tell a saved ship
  // from a fresh one.
  MoveTo(first, neighbour);

  // N: the new call ends, the older one plays on.
  Terminal second(TelnetCommand(game.ports().telnet));
  LogIn(second, "Alma One", "secret1");
  ASSERT_TRUE(second.WaitFor(std::string(kAlreadyPlaying) + "1" + kEndThatCall, kStep)) << second.Text();
  second.Send("N\r");
  EXPECT_TRUE(second.Ended(kStep)) << second.Text();
  // The earlier prompt already lies behind the mark, so only a new one, drawn in answer to this
  // key, shows that the first call still plays.
  first.Send("\r");
  EXPECT_TRUE(first.WaitFor("Main command (?=Help) ?", kStep)) << first.Text();

  // Y: the older call is hung up, its door saves and ends, and the ship goes on here.
  Terminal third(TelnetCommand(game.ports().telnet));
  LogIn(third, "Alma One", "secret1");
  ASSERT_TRUE(third.WaitFor(std::string(kAlreadyPlaying) + "1" + kEndThatCall, kStep)) << third.Text();
  third.Send("Y\r");
  EXPECT_TRUE(first.WaitFor("Your account has logged in on another call. Goodbye.", kStep)) << first.Text();
  EXPECT_TRUE(first.Ended(kStep));
  // Exit code 0 means the door ended by itself; one that had to be killed is logged with -1.
  ASSERT_TRUE(game.WaitForLog("node 1 end: Alma One, exit code 0", kStep)) << game.Log();
  // The main prompt comes without the alias question, so the game has recognised the player
  // instead of making a new one.
  ASSERT_TRUE(third.WaitFor("Main command (?=Help) ?", kStep)) << third.Text();
  EXPECT_EQ(neighbour, SectorOfPlayer(game.dir(), "Alma One"));
  Quit(third);
  EXPECT_TRUE(third.Ended(kStep));
}

// The host did not start the door on node 3, yet it must name that node in its question and get
// the door to end when the caller answers Y.
TEST(HostGuard, ADoorStartedDirectlyOnTheDirectoryCountsAsAnOlderCall) {
  HostGame game(8);
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  // A BBS's node 3 on the same directory, its caller Alma One on standard I/O.
  std::filesystem::create_directories(game.dir().File("BBS3"));
  // The name here equals the host account's, and the node near the end equals the argument 3 given
  // to the door below.
  game.dir().Write("BBS3/DOOR32.SYS", "0\r\n0\r\n38400\r\nA Board\r\n1\r\nAlma One\r\nAlma One\r\n10\r\n60\r\n1\r\n3\r\n");
  Terminal bbs({DoorProgram(), "3", "/DROP:" + game.dir().File("BBS3"), "/BBSTYPE:DOOR32", "/STDIO"},
               game.dir().path().string());
  // Waiting for the main prompt makes sure that the player exists and is in the game before the
  // second call asks for the same name.
  StartNewPlayer(bbs);

  Terminal caller(TelnetCommand(game.ports().telnet));
  LogIn(caller, "Alma One", "secret1");
  ASSERT_TRUE(caller.WaitFor(std::string(kAlreadyPlaying) + "3" + kEndThatCall, kStep)) << caller.Text();
  caller.Send("Y\r");
  EXPECT_TRUE(bbs.Ended(kStep)) << bbs.Text();
  EXPECT_EQ(0, bbs.exitCode()) << "asked to end, it saved and ended";
  // No alias question comes first, because the door on node 3 has already made this player.
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  EXPECT_TRUE(game.WaitForLog("node 1 start: Alma One", kStep)) << game.Log();
  Quit(caller);
  EXPECT_TRUE(caller.Ended(kStep));
}

// The three ways one caller held every login place before: each running, an honest
// caller from another address still reaches "Name:", every time.
TEST(HostGuard, SilentCrowdsKeepNoHonestCallerOut) {
  // Each connection is a port chooser with a source address. The port is a function because every
  // round starts its own host, whose ports are not known when the table is built.
  struct Crowd {
    const char* what;
    std::vector<std::pair<std::function<int(const Ports&)>, std::string>> connections;
  };
  const auto telnet = [](const Ports& p) { return p.telnet; };
  const auto ssh = [](const Ports& p) { return p.ssh; };
  const auto web = [](const Ports& p) { return p.web; };
  // Gives n equal entries, so one line of the table can describe all the connections from an
  // address.
  const auto times = [](auto port, const std::string& source, int n) {
    return std::vector<std::pair<std::function<int(const Ports&)>, std::string>>(n, {port, source});
  };
  const auto join = [](auto a, const auto& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Crowd crowds[] = {
      {"16 silent telnet connections from 4 addresses",
       join(join(times(telnet, "127.0.0.2", 4), times(telnet, "127.0.0.3", 4)),
            join(times(telnet, "127.0.0.4", 4), times(telnet, "127.0.0.5", 4)))},
      {"16 SSH connections that never send a banner",
       join(join(times(ssh, "127.0.0.2", 4), times(ssh, "127.0.0.3", 4)),
            join(times(ssh, "127.0.0.4", 4), times(ssh, "127.0.0.5", 4)))},
      {"12 idle HTTP and 4 idle telnet connections from one address",
       join(times(web, "127.0.0.2", 12), times(telnet, "127.0.0.2", 4))},
  };
  for (const Crowd& crowd : crowds) {
    SCOPED_TRACE(crowd.what);
    // A new host for each crowd, so nothing counted against an address in one round affects the
    // next.
    HostGame game(8);
    ASSERT_TRUE(game.Start()) << game.Log();
    std::vector<std::unique_ptr<RawClient>> held;
    // The first call opens the whole crowd; later calls replace only the connections the host has
    // closed. That keeps the pressure at 16 connections throughout the attempts.
    const auto refill = [&] {
      for (std::size_t i = 0; i < crowd.connections.size(); ++i) {
        // StillOpen reads whatever has come without waiting, so one pass over the crowd costs
        // almost no time.
        if (i < held.size() && held[i]->StillOpen()) continue;
        auto fresh = std::make_unique<RawClient>(crowd.connections[i].first(game.ports()), crowd.connections[i].second);
        if (i < held.size()) held[i] = std::move(fresh);
        else held.push_back(std::move(fresh));
      }
    };
    refill();
    std::this_thread::sleep_for(1500ms);  // silent for a while, as an attacker's are
    // The pauses alone spread the 20 attempts over two seconds, so callers arrive while
    // connections are being dropped and renewed and not just at one lucky moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
      // This address is in none of the crowds, so a limit per address cannot be what stops the
      // caller. He hangs up at the end of each round, and his own calls do not pile up.
      const auto caller = TelnetCaller(game.ports().telnet, "127.0.0.9");
      EXPECT_TRUE(caller->WaitFor("Name: ", kStep)) << attempt << ": " << caller->Text();
      refill();  // the attacker reconnects whatever was hung up
      std::this_thread::sleep_for(100ms);
    }
  }
}

// Follows two limits by source address, the penalty after a wrong password and the number of new
// accounts an hour. Each step calls from an address whose earlier calls do not blur the result.
TEST(HostGuard, WrongPasswordsPenaliseTheAddressAndAccountsAreRationed) {
  HostGame game(8, "PENALTYEXEMPT 127.0.0.3\nREGISTERPERHOUR 1\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  // Both addresses make the same single mistake, so the exemption is the only difference between
  // them.
  for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
    const auto guesser = TelnetCaller(game.ports().telnet, source);
    LogIn(*guesser, "Alma One", "guess");
    ASSERT_TRUE(guesser->WaitFor("Wrong name or password.", kStep)) << guesser->Text();
  }
  EXPECT_TRUE(game.WaitForLog("penalty for 127.0.0.2: 5 s (wrong password)", kStep)) << game.Log();
  EXPECT_EQ(std::string::npos, game.Log().find("penalty for 127.0.0.3")) << "exempt";
  // This call has to arrive while the 5 seconds named in the log are still running.
  const auto penalised = TelnetCaller(game.ports().telnet, "127.0.0.2");
  EXPECT_TRUE(penalised->WaitFor("Too many failed logins from your address. Please call back later.", kStep))
      << penalised->Text();
  EXPECT_TRUE(penalised->Closed(kStep));
  const auto exempt = TelnetCaller(game.ports().telnet, "127.0.0.3");
  EXPECT_TRUE(exempt->WaitFor("Name: ", kStep)) << exempt->Text();

  // One account an hour from an address, then a word before any name is asked.
  {
    // Register returns after the welcome, so the account exists before the end of the block hangs
    // up the call.
    const auto maker = TelnetCaller(game.ports().telnet, "127.0.0.4");
    Register(*maker, "Bert Two", "secret2");
  }
  const auto again = TelnetCaller(game.ports().telnet, "127.0.0.4");
  // The name prompt still comes: the used-up ration bars only making accounts, not calling.
  ASSERT_TRUE(again->WaitFor("Name: ", kStep)) << again->Text();
  again->Send("new\r");
  EXPECT_TRUE(again->WaitFor("No more accounts can be made from your address just now. Please call again later.",
                             kStep))
      << again->Text();

  // REGISTER OFF, read again on SIGHUP.
  game.dir().Write("HOST.CTL", game.dir().Read("HOST.CTL") + "REGISTER OFF\n");
  game.Signal(SIGHUP);
  // The signal is handled in the host's own time. Without this wait the next call could still meet
  // the old settings.
  ASSERT_TRUE(game.WaitForLog("settings re-read", kStep)) << game.Log();
  // No account was made from this address, so the refusal must come from REGISTER OFF and not from
  // the hourly ration.
  const auto closed = TelnetCaller(game.ports().telnet, "127.0.0.5");
  ASSERT_TRUE(closed->WaitFor("Name: ", kStep)) << closed->Text();
  closed->Send("new\r");
  EXPECT_TRUE(closed->WaitFor("New accounts are not made here. Please ask the sysop for one.", kStep))
      << closed->Text();
}

// With a single node, a door that is never cleared away would shut out the next caller, which the
// last step checks.
TEST(HostGuard, AHungDoorWhoseCallerHasGoneIsKilledAndItsNodeCleared) {
  HostGame game(1, "DOORGRACESECONDS 1\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start()) << game.Log();
  auto caller = TelnetCaller(game.ports().telnet, "127.0.0.2");
  LogIn(*caller, "Alma One", "secret1");
  StartNewPlayer(*caller);
  const pid_t door = DoorPid(game.Log(), 1);
  // Guards the kill below: with -1 it would stop every process the user may signal.
  ASSERT_GT(door, 0) << game.Log();
  // A stopped process handles no hang-up and no request to end, but SIGKILL still ends it.
  kill(door, SIGSTOP);  // hung: it no longer notices anything
  // Destroying the client closes its socket, which is how the host learns that the caller has
  // gone.
  caller.reset();
  EXPECT_TRUE(game.WaitForLog("node 1: the caller has gone", kStep)) << game.Log();
  EXPECT_TRUE(game.WaitForLog("node 1 end: Alma One, exit code -1", kStep)) << game.Log();
  // Searches the whole log, so it does not matter whether this line comes before or after the end
  // line just awaited.
  EXPECT_NE(std::string::npos, game.Log().find("did not end after the caller had gone, killed")) << game.Log();
  // Node n's record is the 80 bytes at n * 80, so node 1 has bytes 80 to 159; cleared means all
  // zero.
  EXPECT_EQ(std::string(80, '\0'), game.dir().Read("NODES.VTL").substr(80, 80)) << "node 1's record cleared";
  // The one node is free again.
  const auto next = TelnetCaller(game.ports().telnet, "127.0.0.3");
  LogIn(*next, "Alma One", "secret1");
  // Had the killed door still counted as playing, the question about ending the other call would
  // come here instead of the prompt.
  EXPECT_TRUE(next->WaitFor("Main command (?=Help) ?", kStep)) << next->Text();
}

// Carries one connection between a client and the host, and on Stall stops taking
// the host's bytes: the caller's network has stopped reading, whatever his client does.
class StallingRelay {
 public:
  // Binding with port 0 lets the kernel choose a port, which getsockname reads back. The socket
  // listens before the thread starts, so a client may connect as soon as the constructor returns.
  explicit StallingRelay(int hostPort) : hostPort_(hostPort) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Carry(); });
  }
  // The order matters: the thread still polls the listener, so it must be told to stop and joined
  // before the descriptor is closed.
  ~StallingRelay() {
    done_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  StallingRelay(const StallingRelay&) = delete;
  StallingRelay& operator=(const StallingRelay&) = delete;
  int port() const { return port_; }
  // Takes effect at the relay's next poll, at most about 100 ms later when the line is quiet.
  void Stall() { stalled_ = true; }

 private:
  // Runs on the relay's thread and serves one connection. When either side ends, both sockets are
  // closed, so the other side sees the end too.
  void Carry() {
    pollfd waiting{listener_, POLLIN, 0};
    // poll gives 0 only on a timeout, so the loop wakes every 100 ms to look at `done_` and leaves
    // when a client is waiting.
    while (!done_ && poll(&waiting, 1, 100) == 0) {
    }
    if (done_) return;
    const int client = accept(listener_, nullptr, nullptr);
    const int host = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before connecting, so the small buffer already limits the window offered to the host,
    // and its writes back up soon after the stall.
    const int small = 4096;
    setsockopt(host, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(hostPort_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (client >= 0 && connect(host, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
      char buffer[4096];
      while (!done_) {
        // While stalled, the host's bytes are left unread, but the client's keys still go through.
        // poll reports a hang-up even when no events are asked for, so a dropped connection still
        // ends the relay.
        pollfd fds[2] = {{client, POLLIN, 0}, {host, static_cast<short>(stalled_ ? 0 : POLLIN), 0}};
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
          if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
          const ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, 0);
          // Zero is an orderly end and a negative result an error; either one ends the whole
          // relay.
          if (n <= 0) done_ = true;
          else send(fds[1 - i].fd, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL);
        }
      }
    }
    if (client >= 0) close(client);
    close(host);
  }

  int hostPort_;
  int listener_ = -1;
  int port_ = 0;
  // Both flags pass between the test's thread and the relay's without a lock, hence atomic.
  std::atomic<bool> stalled_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The caller's client stays alive and connected, so only the two-second write deadline can show
// the host that nothing is being taken any more.
TEST(HostGuard, AnSshCallerWhoStopsReadingLosesHisNodeAtTheWriteDeadline) {
  HostGame game(1, "WRITESECONDS 2\nDOORGRACESECONDS 1\n");
  game.AddAccount("Bert Two", "secret2");
  // Instructions longer than any socket's buffers hold.
  std::string guide;
  // Each line has 59 bytes, so the guide comes to 8,850,000 bytes.
  for (int i = 0; i < 150000; ++i) guide += "A line of the instructions, long enough to fill a buffer.\r\n";
  game.dir().Write("PLAYER.DOC", guide);
  ASSERT_TRUE(game.Start()) << game.Log();
  StallingRelay relay(game.ports().ssh);
  Terminal bert(SshCommand(relay.port(), "Bert Two", "secret2"));
  StartNewPlayer(bert);
  // Only now, because reaching the main prompt needed the host's output to come through.
  relay.Stall();
  bert.Send("Z\r");
  // A fixed pause, since nothing the host writes can reach the terminal any more and there is no
  // text to wait for.
  std::this_thread::sleep_for(1s);
  bert.Send("N");  // non-stop
  // Exit code 0 shows that the door ended by itself within its second of grace and was not killed.
  EXPECT_TRUE(game.WaitForLog("node 1 end: Bert Two, exit code 0", kStep)) << game.Log();
}

// Sends the web and telnet ports input they must refuse, ignore or write down in escaped form, and
// checks both the answer and the log. No account exists in this game.
TEST(HostGuard, RefusalsAndTheLogTellWhatHappened) {
  HostGame game(8, "TRUSTPROXY 127.0.0.1\n");
  ASSERT_TRUE(game.Start()) << game.Log();

  // A Transfer-Encoding other than chunked: refused, and what follows is no request.
  RawClient smuggler(game.ports().web, "127.0.0.2");
  // Both requests go out in one send, so the second is already waiting behind the first when the
  // host refuses it.
  smuggler.Send("GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: xchunked\r\n\r\nGET /scores HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(smuggler.WaitFor("400 Bad Request", kStep)) << smuggler.Text();
  // Closed reads up to the end of the stream, so the search after it covers everything the host
  // sent.
  EXPECT_TRUE(smuggler.Closed(kStep));
  EXPECT_EQ(std::string::npos, smuggler.Text().find("Player rankings"));

  // A trusted proxy names its caller; anyone else's header is ignored.
  for (const char* source : {"127.0.0.1", "127.0.0.3"}) {
    RawClient proxy(game.ports().web, source);
    proxy.Send("GET /scores HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: 10.1.1.1, 198.51.100.7\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(proxy.WaitFor("Player rankings", kStep)) << proxy.Text();
  }
  EXPECT_TRUE(game.WaitForLog("web 127.0.0.1 forwards 198.51.100.7", kStep)) << game.Log();
  EXPECT_EQ(std::string::npos, game.Log().find("web 127.0.0.3 forwards"));

  // Letters the rule does not allow are named as such; the log escapes what a caller
  // typed.
  const auto newcomer = TelnetCaller(game.ports().telnet, "127.0.0.4");
  ASSERT_TRUE(newcomer->WaitFor("Name: ", kStep));
  newcomer->Send("new\r");
  ASSERT_TRUE(newcomer->WaitFor("(1 to 25 characters): ", kStep)) << newcomer->Text();
  // The two escaped bytes are one letter in UTF-8, outside the plain letters a name may have.
  newcomer->Send("J\xc3\xbcrgen\r");
  EXPECT_TRUE(newcomer->WaitFor("Use letters, digits, blanks and - . _ ' only.", kStep)) << newcomer->Text();
  const auto odd = TelnetCaller(game.ports().telnet, "127.0.0.5");
  LogIn(*odd, "J\xc3\xbcrgen \"x\"", "nope");
  // The log holds the bytes as the text \xC3\xBC and puts a backslash before each typed quote, so
  // a caller's quote cannot end the quoted name early.
  EXPECT_TRUE(game.WaitForLog("wrong password for \"J\\xC3\\xBCrgen \\\"x\\\"\"", kStep)) << game.Log();

  // SIGHUP after a rotation moved the log: a new one is written under its name.
  std::filesystem::rename(game.dir().File("HOST.LOG"), game.dir().File("HOST.LOG.1"));
  game.Signal(SIGHUP);
  // Polls by hand because WaitForLog's mark still counts bytes of the old log and could lie beyond
  // the end of the short new one.
  const auto deadline = steady_clock::now() + kStep;
  while (!(game.dir().Exists("HOST.LOG") && game.dir().Read("HOST.LOG").find("settings re-read") != std::string::npos) &&
         steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(std::string::npos, game.Log().find("settings re-read")) << game.Log();
}

// First a limit too low for the settings, where the host must refuse to start, then a tight one it
// must live within while 200 idle web connections press on it.
TEST(HostGuard, DescriptorsAreRaisedCheckedAndNeverRunOut) {
  {
    HostGame tooMany(8, "MAXLOGINS 256\n");
    // Run waits for the host to end by itself; had it started serving instead, the result would be
    // -1 after the deadline.
    EXPECT_EQ(1, tooMany.Run(1024, kStep));
    EXPECT_NE(std::string::npos, tooMany.Log().find("MAXLOGINS 256 needs up to")) << tooMany.Log();
  }
  HostGame game(8, "MAXLOGINS 2\n");
  game.AddAccount("Alma One", "secret1");
  ASSERT_TRUE(game.Start(400)) << game.Log();
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 200; ++i)
    idle.push_back(std::make_unique<RawClient>(game.ports().web, "127.0.0." + std::to_string(2 + i % 8)));
  const auto caller = TelnetCaller(game.ports().telnet, "127.0.1.1");
  LogIn(*caller, "Alma One", "secret1");
  // This question comes from the game, so the host still had descriptors enough to start a door.
  EXPECT_TRUE(caller->WaitFor("use an alias (Y/N) ?", kStep)) << caller->Text() << game.Log();
  // The idle connections and the player are still there, and the host must nevertheless end in
  // order with code 0.
  game.Signal(SIGTERM);
  EXPECT_EQ(0, game.Finish(kStep + kStep)) << game.Log();
}

}  // namespace
}  // namespace hosttest
