/*
 * Serves HTTP requests one after another on a call's socket, and turns the connection into a game
 * when one of them asks for the terminal's WebSocket. All work runs on the calling thread: each
 * asynchronous operation is started and the io_context is then driven until it ends, which lets
 * timeouts and the host's stop signal interrupt it. Each request first passes CheckRequest, which
 * may change the call's address to the one a proxy reports. The stop watch refers to the stream,
 * so it must be cancelled before the stream moves into Play.
 */
#include "host/web/web_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <memory>
#include <optional>

#include "host/host_log.h"
#include "host/host_settings.h"
#include "host/login_and_play.h"
#include "host/web/web_origin.h"
#include "host/web/web_response.h"
#include "host/web/web_stream.h"

namespace host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

// Requests on one connection, and the wait for the next one, before it is closed.
constexpr int kMaxRequests = 100;
// The limit covers the whole read, so a header that trickles in must also be complete within it.
constexpr auto kIdleLimit = std::chrono::seconds(5);
constexpr std::size_t kMaxHeader = 8 * 1024;
constexpr int kHandshakeMs = 10000;

struct LocalEnd {
  bool v6 = false;
  std::string address;
  int port = 0;
};

// If getsockname fails, the result stays at IPv4 with an empty address and port 0.
LocalEnd LocalEndOf(int socket) {
  LocalEnd end;
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return end;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    end.v6 = true;
    end.port = ntohs(v6->sin6_port);
    // An IPv4 caller on an IPv6 socket has its address in the last four of the sixteen bytes. It
    // is written in IPv4 form, while v6 stays true because the socket itself is still IPv6.
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) inet_ntop(AF_INET, &v6->sin6_addr.s6_addr[12], text, sizeof text);
    else inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
  } else {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    end.port = ntohs(v4->sin_port);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
  }
  end.address = text;
  return end;
}

// Runs `io` until `done`; the connection's timer or a hang-up ends every wait.
void RunUntil(asio::io_context& io, const bool& done) {
  while (!done) {
    // An io_context that ran out of work stays stopped, and run_one would return at once without
    // ever setting `done`.
    if (io.stopped()) io.restart();
    io.run_one();
  }
}

// Returns only after the write has finished or failed, so the handler may safely refer to the
// locals here. False means the reply did not go out whole.
bool Send(asio::io_context& io, beast::tcp_stream& stream, WebReply& reply, int writeSeconds = 30) {
  bool done = false;
  beast::error_code error;
  stream.expires_after(std::chrono::seconds(writeSeconds));
  http::async_write(stream, reply, [&](beast::error_code e, std::size_t) {
    error = e;
    done = true;
  });
  RunUntil(io, done);
  return !error;
}

// Closes the connection when the host stops while a request is awaited.
class StopWatch {
 public:
  // The descriptor object closes what it holds, so it gets a duplicate and the call keeps its own
  // stopFd.
  StopWatch(asio::io_context& io, int stopFd, beast::tcp_stream& stream)
      : descriptor_(io, fcntl(stopFd, F_DUPFD_CLOEXEC, 0)) {
    // Cancelling the stream ends a pending read with operation_aborted, which ServeWebConnection
    // takes as a quiet end.
    descriptor_.async_wait(asio::posix::stream_descriptor::wait_read, [this, &stream](beast::error_code error) {
      if (!error && !cancelled_) stream.cancel();
    });
  }
  // Before the stream is handed on; the pending wait ends and does nothing.
  void Cancel() {
    // The flag is needed besides the cancel: a wait that has already completed may be queued with
    // no error, and its handler would still touch the stream.
    cancelled_ = true;
    beast::error_code ignored;
    descriptor_.cancel(ignored);
  }

 private:
  asio::posix::stream_descriptor descriptor_;
  bool cancelled_ = false;
};

constexpr const char* kBadRequest = "That request cannot be read.";

// Accepts "chunked" in any letter case with blanks around it; a list such as "gzip, chunked" is
// refused.
bool IsPlainChunked(std::string_view coding) {
  while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t')) coding.remove_prefix(1);
  while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) coding.remove_suffix(1);
  return beast::iequals(coding, "chunked");
}

// The caller's own address as a trusted proxy names it: the last X-Forwarded-For
// entry, the one the proxy added; empty when there is none that can be used.
std::string ForwardedFor(const WebRequest& request) {
  std::string_view list = request["X-Forwarded-For"];
  // With "first, second" only "second" is kept, since the entries before the last comma are
  // whatever the client chose to send. Without a comma the whole value is used.
  const std::size_t comma = list.rfind(',');
  if (comma != std::string_view::npos) list.remove_prefix(comma + 1);
  while (!list.empty() && list.front() == ' ') list.remove_prefix(1);
  while (!list.empty() && list.back() == ' ') list.remove_suffix(1);
  const std::string address(list.substr(0, 64));
  return IsNumericAddress(address) ? address : std::string();
}

// Empty when the request may be answered; else the refusal to send (kBadRequest for
// a request that is not HTTP as it should be).
std::string CheckRequest(HostContext& context, CallControl& call, const WebRequest& request) {
  // Any other coding leaves the body's end unknown, and what follows could be read as
  // a request of its own.
  if (request.count(http::field::transfer_encoding) != 0 && !IsPlainChunked(request[http::field::transfer_encoding]))
    return kBadRequest;
  const std::shared_ptr<const HostSettings> settings = context.settings();
  // The header counts only when the socket's peer is a listed proxy; anyone else keeps the address
  // they connected from.
  if (!Listed(settings->trustedProxies, call.peer())) return {};
  const std::string caller = ForwardedFor(request);
  // Later requests that name the same caller stop here, so the penalty and admission checks below
  // run only when the address changes.
  if (caller.empty() || caller == call.address()) return {};
  context.log.Line("web " + call.peer() + " forwards " + caller);
  call.SetAddress(caller);
  if (context.PenaltyLeft(caller) > 0) {
    context.log.Line("refused " + Who(call) + ": penalised");
    return kPenaltyLine;
  }
  // The call was counted under the proxy's address until now; from here the limits apply to the
  // caller behind it.
  if (const Refusal refusal = context.admission.Move(call, caller, Stage::kPage, LimitsOf(*settings));
      refusal != Refusal::kNone) {
    context.log.Line("refused " + Who(call) + ": " + RefusalReason(refusal));
    return RefusalLine(refusal);
  }
  return {};
}

// Takes over the stream for good. Each refusal is sent as a plain HTTP reply with keep-alive off,
// which is still possible because the WebSocket handshake has not begun.
void Play(HostContext& context, CallControl& call, asio::io_context& io, beast::tcp_stream&& stream,
          const WebRequest& request, const std::vector<std::string>& ownOrigins) {
  const std::shared_ptr<const HostSettings> settings = context.settings();
  const std::string origin(request[http::field::origin]);
  // Browsers let any page open a WebSocket to any host, so the Origin header is compared here,
  // before the call moves on to the login stage.
  if (!OriginAllowed(origin, ownOrigins, settings->webOrigins)) {
    context.log.Line("refused " + Who(call) + ": a page of " + (origin.empty() ? "no origin" : origin.substr(0, 80)) +
                     " may not open the terminal");
    WebReply reply = PlainReply(http::status::forbidden, "Only this game's own page may open the terminal.",
                                request.version());
    reply.keep_alive(false);
    Send(io, stream, reply);
    return;
  }
  if (const Refusal refusal = context.admission.Move(call, call.address(), Stage::kLogin, LimitsOf(*settings));
      refusal != Refusal::kNone) {
    context.log.Line("refused " + Who(call) + ": " + RefusalReason(refusal));
    WebReply reply = PlainReply(http::status::service_unavailable, RefusalLine(refusal), request.version());
    reply.keep_alive(false);
    Send(io, stream, reply);
    return;
  }
  call.SetLoginDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(settings->loginSeconds));
  // The limit set for reading the request is still running and would cut the game off after a few
  // seconds.
  stream.expires_never();
  WebStream caller(io, std::move(stream), call.peer());
  if (!caller.Accept(request, kHandshakeMs)) {
    context.log.Line("ended " + Who(call) + ": no WebSocket handshake");
    return;
  }
  LogInAndPlay(context, call, caller, GameParameter(request.target()));
}

}  // namespace

void ServeWebConnection(HostContext& context, CallControl& call) {
  asio::io_context io(1);
  beast::tcp_stream stream(io);
  // The address family is needed to assign the socket below, and the address and port to work out
  // the host's own origins.
  const LocalEnd local = LocalEndOf(call.socket());
  beast::error_code error;
  // The connection is the call's; asio gets a copy of the descriptor, so a hang-up by
  // the server still ends it.
  stream.socket().assign(local.v6 ? asio::ip::tcp::v6() : asio::ip::tcp::v4(),
                         fcntl(call.socket(), F_DUPFD_CLOEXEC, 0), error);
  if (error) return;
  const std::vector<std::string> ownOrigins = OwnOrigins(local.address, local.port);
  const std::string boardName = context.settings()->boardName;
  StopWatch stop(io, call.stopFd(), stream);
  // Lives outside the loop because a read may take in the start of the next request, which must be
  // kept for the next round.
  beast::flat_buffer buffer;
  for (int served = 0; served < kMaxRequests; ++served) {
    // A parser reads one message only, so each round needs a new one. With empty_body, a request
    // that carries a body fails to parse and gets the bad request reply.
    http::request_parser<http::empty_body> parser;
    parser.header_limit(kMaxHeader);
    stream.expires_after(kIdleLimit);
    call.SetAwaitingRequest(true);
    bool done = false;
    http::async_read(stream, buffer, parser, [&](beast::error_code e, std::size_t) {
      error = e;
      done = true;
    });
    RunUntil(io, done);
    if (error) {
      // A closed or idle connection just ends; a malformed request is told so.
      if (error != http::error::end_of_stream && error != beast::error::timeout &&
          error != asio::error::operation_aborted && error != asio::error::connection_reset) {
        // There is no parsed request to take an HTTP version from, so the reply uses the default.
        WebReply reply = PlainReply(http::status::bad_request, kBadRequest);
        reply.keep_alive(false);
        Send(io, stream, reply);
      }
      return;
    }
    call.SetAwaitingRequest(false);
    WebRequest request = parser.release();
    if (const std::string refusal = CheckRequest(context, call, request); !refusal.empty()) {
      // Comparing the text tells the two kinds of refusal apart: a malformed request gets status
      // 400, a penalty or a limit gets 503.
      WebReply reply = PlainReply(refusal == kBadRequest ? http::status::bad_request : http::status::service_unavailable,
                                  refusal, request.version());
      reply.keep_alive(false);
      Send(io, stream, reply);
      break;
    }
    const std::string_view target = request.target();
    // The query is cut off before comparing, so "/play?game=x" still opens the terminal. Without a
    // '?', find gives npos and substr keeps the whole target.
    if (beast::websocket::is_upgrade(request) && target.substr(0, target.find('?')) == kPlayPath) {
      stop.Cancel();
      return Play(context, call, io, std::move(stream), request, ownOrigins);
    }
    WebReply reply = AnswerHostRequest(request, context.galaxies, boardName);
    // The last permitted request has served at 99, and 99 + 1 < 100 is false, so its reply already
    // tells the browser that the connection closes.
    reply.keep_alive(request.keep_alive() && served + 1 < kMaxRequests && !call.stopping());
    if (!Send(io, stream, reply) || !reply.keep_alive()) break;
  }
  // Only the sending side is shut, so the browser reads the last reply and then sees the end. It
  // acts on the connection itself, and so also on the call's own descriptor.
  beast::error_code ignored;
  stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

}  // namespace host
