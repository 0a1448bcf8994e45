#include "host/web/web_stream.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>

namespace host {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {

// Keys and pastes; a message beyond this ends the call.
constexpr std::size_t kMaxMessage = 64 * 1024;
// What a caller may have typed ahead before the host takes it.
constexpr std::size_t kMaxIncoming = 64 * 1024;
constexpr int kCloseMs = 1000;

}  // namespace

WebStream::WebStream(boost::asio::io_context& io, beast::tcp_stream&& connection, std::string peer)
    : io_(io), ws_(std::move(connection)), socket_(beast::get_lowest_layer(ws_).socket().native_handle()),
      peer_(std::move(peer)) {}

WebStream::~WebStream() {
  if (!failed_) {
    bool closed = false;
    ws_.async_close(websocket::close_code::normal, [&](beast::error_code) { closed = true; });
    if (!RunUntil(closed, kCloseMs)) Abandon();
  }
  // Handlers still queued refer to this stream; they run, and find it failed, first.
  failed_ = true;
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
  io_.restart();
  io_.poll();
}

bool WebStream::Accept(const WebRequest& request, int timeoutMs) {
  beast::get_lowest_layer(ws_).expires_never();
  // The host's own timeouts apply to the call; pings would only wake it.
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = std::chrono::milliseconds(timeoutMs);
  timeouts.idle_timeout = websocket::stream_base::none();
  timeouts.keep_alive_pings = false;
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& reply) { reply.set(beast::http::field::server, "vantrel-host"); }));
  ws_.read_message_max(kMaxMessage);
  ws_.binary(true);
  bool done = false;
  beast::error_code error;
  ws_.async_accept(request, [&](beast::error_code e) {
    error = e;
    done = true;
  });
  if (!RunUntil(done, timeoutMs) || error) {
    Abandon();
    return false;
  }
  return true;
}

void WebStream::StartRead() {
  reading_ = true;
  ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
    reading_ = false;
    if (error || failed_) {
      failed_ = true;
      return;
    }
    const std::size_t room = kMaxIncoming - std::min(kMaxIncoming, incoming_.size());
    const std::string message = beast::buffers_to_string(buffer_.data());
    incoming_.append(message, 0, std::min(room, message.size()));
    buffer_.consume(buffer_.size());
    StartRead();
  });
}

bool WebStream::RunUntil(const bool& done, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    if (io_.stopped()) io_.restart();
    io_.run_one_for(deadline - now);
  }
  return true;
}

void WebStream::Abandon() {
  failed_ = true;
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().cancel(ignored);
  io_.restart();
  io_.poll();
}

bool WebStream::ReadAvailable(std::string& out) {
  if (failed_) return false;
  if (!reading_) StartRead();
  io_.restart();
  io_.poll();
  out += incoming_;
  incoming_.clear();
  return !failed_;
}

void WebStream::Playing(const std::string& accountName, const std::string& gameDirectory) {
  map_.emplace(gameDirectory, accountName);
}

// The screen goes in binary messages, the map in text ones; a change of the map shows
// in what the door writes after it, so it is looked at then.
bool WebStream::Write(std::string_view bytes, int timeoutMs) {
  if (!Send(bytes, false, timeoutMs)) return false;
  if (!map_) return true;
  map_->DoorWrote();
  return DoDue(timeoutMs);
}

int WebStream::MsUntilDue() const { return map_ ? map_->MsUntilDue(MapFollower::Clock::now()) : -1; }

bool WebStream::DoDue(int timeoutMs) {
  if (!map_) return true;
  const std::string map = map_->Changed(MapFollower::Clock::now());
  return map.empty() || Send(map, true, timeoutMs);
}

bool WebStream::Send(std::string_view bytes, bool text, int timeoutMs) {
  if (failed_) return false;
  ws_.text(text);
  bool done = false;
  beast::error_code error;
  ws_.async_write(boost::asio::buffer(bytes.data(), bytes.size()), [&](beast::error_code e, std::size_t) {
    error = e;
    done = true;
  });
  if (!RunUntil(done, timeoutMs)) {
    // A browser that takes nothing for this long has gone; the write's handler still
    // runs, and refers to `done`, before this returns.
    Abandon();
    while (!done) io_.run_one();
    return false;
  }
  if (error) failed_ = true;
  return !failed_;
}

}  // namespace host
