// A telnet socket handed over by the BBS. libtelnet does the protocol; this file only
// says what the door offers and where the bytes go.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <libtelnet.h>

#include "doorkit/platform/caller_ports.h"

namespace doorkit {

namespace {

// The door echoes and never sends go-ahead; its text is 8-bit, so binary transmission is
// welcome both ways. Every other option is refused.
constexpr telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

extern "C" void OnTelnetEvent(telnet_t*, telnet_event_t* event, void* data) {
  auto* port = static_cast<TelnetPort*>(data);
  switch (event->type) {
    case TELNET_EV_DATA: port->OnData(std::string_view(event->data.buffer, event->data.size)); break;
    case TELNET_EV_SEND: port->OnSend(std::string_view(event->data.buffer, event->data.size)); break;
    default: break;  // negotiation is answered by the library; commands carry no keys
  }
}

}  // namespace

bool IsConnectedSocket(int fd) {
  if (fd < 0) return false;
  int type = 0;
  socklen_t length = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) return false;
  sockaddr_storage peer{};
  socklen_t peerLength = sizeof peer;
  return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
}

TelnetPort::TelnetPort(int socket) : StreamPort(true), socket_(socket) {
  // The sysop's shell must not inherit the caller's line.
  fcntl(socket_, F_SETFD, fcntl(socket_, F_GETFD) | FD_CLOEXEC);
  Attach(socket_, socket_);
  telnet_ = telnet_init(kOptions, OnTelnetEvent, 0, this);
  if (telnet_ == nullptr) {
    Detach();
    return;
  }
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_SGA);
}

TelnetPort::~TelnetPort() {
  Flush();
  if (telnet_ != nullptr) telnet_free(telnet_);
  // The BBS holds its own copy of the socket: closing this one does not hang up.
  close(socket_);
}

void TelnetPort::Encode(std::string_view bytes) {
  // A carriage return that does not start a new line goes as CR NUL.
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += bytes[i];
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) text += '\0';
  }
  telnet_send(telnet_, text.data(), text.size());
}

void TelnetPort::Decode(std::string_view bytes) { telnet_recv(telnet_, bytes.data(), bytes.size()); }

ssize_t TelnetPort::WriteSome(const char* data, std::size_t size) {
  return send(socket_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace doorkit
