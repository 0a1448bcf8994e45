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
#include "testing/ansi_text.h"

namespace hosttest {
namespace {

using std::chrono::steady_clock;

// A browser's WebSocket to /play, seen byte by byte: the handshake's answer, then the
// payload of the host's frames as text.
class WebCaller {
 public:
  WebCaller(int port, const std::string& source, const std::string& origin) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
      return;
    std::string request = "GET /play HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.empty()) request += "Origin: " + origin + "\r\n";
    Put(request + "\r\n");
  }
  ~WebCaller() {
    if (fd_ >= 0) close(fd_);
  }
  WebCaller(const WebCaller&) = delete;
  WebCaller& operator=(const WebCaller&) = delete;

  // The status line and headers of the host's answer.
  std::string Answer(std::chrono::milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    while (raw_.find("\r\n\r\n") == std::string::npos && steady_clock::now() < deadline && ReadSome()) {
    }
    const std::size_t end = raw_.find("\r\n\r\n");
    if (end == std::string::npos) return raw_;
    std::string answer = raw_.substr(0, end + 4);
    raw_.erase(0, end + 4);
    return answer;
  }
  const std::string& rest() const { return raw_; }

  // Keys, in one masked text frame.
  void Type(const std::string& keys) {
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::string frame = {'\x81', static_cast<char>(0x80 | keys.size())};
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (std::size_t i = 0; i < keys.size(); ++i) frame += static_cast<char>(keys[i] ^ mask[i % 4]);
    Put(frame);
  }

  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
      Decode();
      const std::string plain = harness::StripAnsi(text_);
      if (const std::size_t at = plain.find(text, mark_); at != std::string::npos) {
        mark_ = at + text.size();
        return true;
      }
      if (steady_clock::now() >= deadline || !ReadSome()) return false;
    }
  }
  std::string Text() const { return harness::StripAnsi(text_); }
  bool closed() const { return closed_; }

 private:
  void Put(const std::string& bytes) {
    if (fd_ >= 0) send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  bool ReadSome() {
    if (fd_ < 0 || closed_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char buffer[8192];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    raw_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Whole frames from the host (never masked) into text; a close frame ends it.
  void Decode() {
    for (;;) {
      if (raw_.size() < 2) return;
      const auto opcode = static_cast<unsigned char>(raw_[0]) & 0x0F;
      std::size_t length = static_cast<unsigned char>(raw_[1]) & 0x7F;
      std::size_t header = 2;
      if (length == 126) {
        if (raw_.size() < 4) return;
        length = static_cast<unsigned char>(raw_[2]) << 8 | static_cast<unsigned char>(raw_[3]);
        header = 4;
      } else if (length == 127) {
        if (raw_.size() < 10) return;
        length = 0;
        for (int i = 2; i < 10; ++i) length = length << 8 | static_cast<unsigned char>(raw_[i]);
        header = 10;
      }
      if (raw_.size() < header + length) return;
      if (opcode == 0x8) text_ += "<closed>";
      else if (opcode <= 0x2) text_ += raw_.substr(header, length);
      raw_.erase(0, header + length);
    }
  }

  int fd_ = -1;
  bool closed_ = false;
  std::string raw_;
  std::string text_;
  std::size_t mark_ = 0;
};

std::string Own(const HostGame& game) { return "http://127.0.0.1:" + std::to_string(game.ports().web); }

TEST(HostWebE2e, TheTerminalIsACallerLikeTelnetsAndOnlyOwnPagesOpenIt) {
  HostGame game(8, "MAXPERADDRESS 1\nWEBORIGIN https://game.example.org\n");
  game.AddAccount("Cara Three", "secret3");
  ASSERT_TRUE(game.Start()) << game.Log();

  // A telnet caller holds 127.0.0.1's one place; its pages are still served.
  Terminal alma(TelnetCommand(game.ports().telnet));
  ASSERT_TRUE(alma.WaitFor("Name: ", kStep)) << alma.Text();
  RawClient page(game.ports().web, "127.0.0.1");
  page.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\nGET /scores HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(page.WaitFor("terminal.js", kStep)) << page.Text();
  EXPECT_TRUE(page.WaitFor("Player rankings", kStep)) << page.Text();
  EXPECT_TRUE(page.Closed(kStep));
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
  EXPECT_EQ(0, game.Finish(kStep + kStep));
  EXPECT_NE(std::string::npos, game.Log().find("node 1 end: Cara Three, exit code 0")) << game.Log();
  EXPECT_EQ(1, SectorOfPlayer(game.dir(), "Cara Three"));
}

TEST(HostWebE2e, GarbageAndSilenceOnTheWebPortHoldUpNoOne) {
  HostGame game(8);
  ASSERT_TRUE(game.Start()) << game.Log();
  RawClient silent(game.ports().web, "127.0.0.4");
  RawClient garbage(game.ports().web, "127.0.0.5");
  garbage.Send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + std::string(3000, '\xff') + "\r\n\r\n");
  RawClient huge(game.ports().web, "127.0.0.6");
  huge.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n");
  RawClient half(game.ports().web, "127.0.0.7");
  half.Send("GET / HTTP/1.1\r\nHost: x\r\n");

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
