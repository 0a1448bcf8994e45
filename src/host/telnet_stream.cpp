/*
 * Wraps a connected socket in a libtelnet state machine, so that callers of the stream see plain
 * bytes while option traffic is handled on the side. Received bytes go into telnet_recv and sent
 * bytes into telnet_send; libtelnet answers both through OnEvent, which appends caller data to the
 * reader's string and wire bytes to a queue. Nothing reaches the socket until FlushProtocol sends
 * that queue. Once broken_ is set it stays set, and every later read or write fails at once.
 */
#include "host/telnet_stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <libtelnet.h>

#include <cerrno>
#include <chrono>
#include <string_view>

#include "host/socket_io.h"
#include "host/terminal_kind.h"

namespace host {

namespace {

// Limits sends of negotiation and protocol answers; Write uses its caller's own limit instead.
constexpr int kProtocolSendMs = 5000;
constexpr int kMaxChunks = 16;

// The second column is what the host does itself, the third what it lets the client do. So the
// host echoes and the client must not, while the terminal type and window size come only from the
// client. The -1 row ends the table.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},   {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},   {TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO},
    {TELNET_TELOPT_NAWS, TELNET_WONT, TELNET_DO},     {-1, 0, 0}};

}  // namespace

TelnetStream::TelnetStream(int socket, std::string peer) : socket_(socket), peer_(std::move(peer)) {
  telnet_ = telnet_init(kOptions, &TelnetStream::OnEvent, 0, this);
  if (telnet_ == nullptr) broken_ = true;
}

// Frees only the telnet state; the socket stays open for whoever owns it.
TelnetStream::~TelnetStream() {
  if (telnet_ != nullptr) telnet_free(telnet_);
}

void TelnetStream::OnEvent(telnet_t*, telnet_event_t* event, void* self) {
  static_cast<TelnetStream*>(self)->Handle(*event);
}

void TelnetStream::Handle(const telnet_event_t& event) {
  switch (event.type) {
    // incoming_ is set only while ReadAvailable runs telnet_recv, so the data lands in that call's
    // string.
    case TELNET_EV_DATA:
      if (incoming_ != nullptr) incoming_->append(event.data.buffer, event.data.size);
      break;
    case TELNET_EV_SEND:
      outgoing_.append(event.data.buffer, event.data.size);
      break;
    // Agreeing to the option does not name the terminal; the name must be asked for and arrives
    // later as a TTYPE event.
    case TELNET_EV_WILL:
      if (event.neg.telopt == TELNET_TELOPT_TTYPE) telnet_ttype_send(telnet_);
      break;
    case TELNET_EV_WONT:
      if (event.neg.telopt == TELNET_TELOPT_TTYPE) typeSettled_ = true;
      break;
    case TELNET_EV_TTYPE:
      // Only the first name counts, so a later answer cannot switch the character set mid-call.
      if (event.ttype.cmd == TELNET_TTYPE_IS && !typeSettled_) {
        terminal_.type = std::string(event.ttype.name).substr(0, 40);
        const TerminalKind kind = KindOfTerminal(terminal_.type);
        terminal_.utf8 = kind.utf8;
        terminal_.ansi = kind.ansi;
        typeSettled_ = true;
      }
      break;
    case TELNET_EV_SUBNEGOTIATION:
      if (event.sub.telopt == TELNET_TELOPT_NAWS && event.sub.size == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(event.sub.buffer);
        // Sizes are two bytes each, high byte first: 0, 132, 0, 43 means 132 columns and 43 rows,
        // and 1, 44 means 300. A zero or a value of 1000 and up leaves the earlier size in place,
        // separately for each direction.
        const int columns = b[0] << 8 | b[1];
        const int rows = b[2] << 8 | b[3];
        if (columns > 0 && columns < 1000) terminal_.columns = columns;
        if (rows > 0 && rows < 1000) terminal_.rows = rows;
      }
      break;
    case TELNET_EV_ERROR:
      broken_ = true;
      break;
    default:
      break;
  }
}

bool TelnetStream::FlushProtocol(int timeoutMs) {
  if (outgoing_.empty()) return !broken_;
  const bool sent = SendWithin(socket_, outgoing_, timeoutMs);
  // The queue is emptied even after a failed send, since part of it may have gone out and must not
  // be repeated.
  outgoing_.clear();
  if (!sent) broken_ = true;
  return !broken_;
}

bool TelnetStream::Negotiate(int timeoutMs, int stopFd) {
  if (broken_) return false;
  // These calls only queue bytes through the SEND event; the flush below sends all the offers
  // together.
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_SGA);
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
  telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_TTYPE);
  telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_NAWS);
  if (!FlushProtocol(kProtocolSendMs)) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string early;  // keys typed before the prompt are dropped
  while (!typeSettled_) {
    // The wait is worked out anew each round, so a client that keeps sending other bytes cannot
    // stretch the deadline. Running out of time is not a failure.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fds[2] = {{socket_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0 && !ReadAvailable(early)) return false;
  }
  return true;
}

bool TelnetStream::ReadAvailable(std::string& out) {
  if (broken_) return false;
  char buffer[2048];
  // A caller who never stops sending is read in bounded helpings.
  for (int chunks = 0; chunks < kMaxChunks; ++chunks) {
    // MSG_DONTWAIT keeps this from blocking whatever mode the socket is in. One call takes at most
    // 16 times 2048 bytes, 32 KB.
    const ssize_t n = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return false;
    }
    // libtelnet reports no event when a client refuses an option the host asked for,
    // so a refused terminal type is seen here, and the prompt need not wait for it.
    if (!typeSettled_ && std::string_view(buffer, static_cast<std::size_t>(n)).find("\xff\xfc\x18") != std::string_view::npos)
      typeSettled_ = true;
    incoming_ = &out;
    telnet_recv(telnet_, buffer, static_cast<std::size_t>(n));
    incoming_ = nullptr;
    // telnet_recv may have queued answers to the client's options; they go out before more is
    // read.
    if (!FlushProtocol(kProtocolSendMs)) return false;
    if (static_cast<std::size_t>(n) < sizeof buffer) break;
  }
  return !broken_;
}

bool TelnetStream::Write(std::string_view bytes, int timeoutMs) {
  if (broken_) return false;
  // telnet_send doubles any 0xFF byte, which would otherwise start a telnet command.
  telnet_send(telnet_, bytes.data(), bytes.size());
  return FlushProtocol(timeoutMs);
}

void TelnetStream::PrepareHandOver() { SetBlocking(socket_, true); }

}  // namespace host
