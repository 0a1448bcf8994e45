#pragma once
// A telnet caller, through libtelnet: the host offers to echo, to suppress go-ahead and
// to send 8-bit bytes, asks for the terminal type (ANSI and UTF-8 are picked from it)
// and accepts the window size. The door then takes the socket and does its own telnet.
#include <memory>
#include <string>

#include "host/caller_stream.h"

struct telnet_t;
union telnet_event_t;

namespace host {

class TelnetStream : public CallerStream {
 public:
  TelnetStream(int socket, std::string peer);
  ~TelnetStream() override;
  TelnetStream(const TelnetStream&) = delete;
  TelnetStream& operator=(const TelnetStream&) = delete;

  // Sends the host's offers and waits up to `timeoutMs` for the terminal type (a client
  // that never answers just stays a CP437 ANSI caller). False when the caller went.
  bool Negotiate(int timeoutMs, int stopFd);

  const std::string& peer() const override { return peer_; }
  int socket() const override { return socket_; }
  bool ReadAvailable(std::string& out) override;
  bool Write(std::string_view bytes, int timeoutMs) override;
  TerminalInfo terminal() const override { return terminal_; }
  DoorLink link() const override { return DoorLink::kTelnetSocket; }
  void PrepareHandOver() override;

 private:
  static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self);
  void Handle(const telnet_event_t& event);
  bool FlushProtocol(int timeoutMs);

  int socket_;
  std::string peer_;
  telnet_t* telnet_ = nullptr;
  TerminalInfo terminal_;
  bool typeSettled_ = false;  // the client named its terminal or refused to
  bool broken_ = false;
  std::string outgoing_;      // telnet bytes waiting to be sent
  std::string* incoming_ = nullptr;
};

}  // namespace host
