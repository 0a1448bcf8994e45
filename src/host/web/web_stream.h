#pragma once
// A browser's terminal as a caller: a WebSocket (Boost.Beast) on the connection's own
// I/O context, which runs only while the call's thread asks for bytes or sends them,
// so the stream fits the host's one thread per call. The page's terminal takes UTF-8,
// and the host carries the bytes between the socket and the door.
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <optional>
#include <string>

#include "host/caller_stream.h"
#include "host/web/web_map.h"
#include "host/web/web_response.h"

namespace host {

class WebStream : public CallerStream {
 public:
  WebStream(boost::asio::io_context& io, boost::beast::tcp_stream&& connection, std::string peer);
  ~WebStream() override;
  WebStream(const WebStream&) = delete;
  WebStream& operator=(const WebStream&) = delete;

  // Answers the upgrade `request` within `timeoutMs`; false when the handshake failed.
  bool Accept(const WebRequest& request, int timeoutMs);

  const std::string& peer() const override { return peer_; }
  int socket() const override { return socket_; }
  bool ReadAvailable(std::string& out) override;
  bool Write(std::string_view bytes, int timeoutMs) override;
  TerminalInfo terminal() const override { return TerminalInfo{"xterm.js", true, true, 80, 25}; }
  DoorLink link() const override { return DoorLink::kBridged; }
  // The page is sent the player's map as it changes.
  void Playing(const std::string& accountName, const std::string& gameDirectory) override;
  int MsUntilDue() const override;
  bool DoDue(int timeoutMs) override;

 private:
  void StartRead();
  bool Send(std::string_view bytes, bool text, int timeoutMs);
  // Runs the context until `done` or `timeoutMs` passed; false on the timeout.
  bool RunUntil(const bool& done, int timeoutMs);
  // Ends the connection at once and lets every outstanding handler finish.
  void Abandon();

  boost::asio::io_context& io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  int socket_;
  std::string peer_;
  boost::beast::flat_buffer buffer_;
  std::string incoming_;
  bool reading_ = false;
  bool failed_ = false;
  std::optional<MapFollower> map_;
};

}  // namespace host
