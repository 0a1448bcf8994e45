/*
 * Turns one HTTP request into one complete reply, choosing by method first and then by exact path.
 * Fixed pages and scripts come from the table behind FindWebAsset, so a request's path is never
 * used to open a file; the scoreboard is read anew for each request. Every reply is built through
 * Reply, which gives it the common security headers, and the branches then add or replace headers
 * of their own.
 */
#include "host/web_response.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/beast/http/write.hpp>
#include <sstream>

#include "host/web_assets.h"
#include "host/web_connection.h"
#include "host/web_scores.h"

namespace host {

namespace http = boost::beast::http;

namespace {

// Scripts and fonts from this host only; styles may also be set by xterm.js at run
// time, which it does with style elements of its own.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; "
    "img-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Set before a branch adds its own headers, so that a later set of the same name replaces the
// value here.
void AddCommonHeaders(WebReply& reply) {
  reply.set(http::field::server, "vantrel-host");
  reply.set("Content-Security-Policy", kContentPolicy);
  reply.set("X-Frame-Options", "DENY");
  reply.set("X-Content-Type-Options", "nosniff");
  reply.set("Referrer-Policy", "no-referrer");
  reply.set("Cross-Origin-Resource-Policy", "same-origin");
}

// prepare_payload derives Content-Length from the body, so it must follow the assignment. A HEAD
// relies on this too: its body is cleared afterwards and the length stays.
WebReply Reply(http::status status, unsigned version, std::string_view type, std::string body) {
  WebReply reply(status, version);
  AddCommonHeaders(reply);
  reply.set(http::field::content_type, type);
  reply.body() = std::move(body);
  reply.prepare_payload();
  return reply;
}

}  // namespace

WebReply PlainReply(http::status status, const std::string& text, unsigned version) {
  WebReply reply = Reply(status, version, "text/plain; charset=utf-8", text + "\n");
  reply.set(http::field::cache_control, "no-store");
  return reply;
}

WebReply AnswerRequest(const WebRequest& request, const std::string& gameDirectory, const std::string& boardName,
                       const std::map<int, std::string>& connections) {
  const unsigned version = request.version();
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    WebReply reply = PlainReply(http::status::method_not_allowed, "Only GET and HEAD are answered here.", version);
    reply.set(http::field::allow, "GET, HEAD");
    return reply;
  }
  std::string_view target = request.target();
  // Without a '?' find gives npos and the whole target is kept.
  target = target.substr(0, target.find('?'));
  WebReply reply;
  if (const WebAsset* asset = FindWebAsset(target)) {
    reply = Reply(http::status::ok, version, asset->contentType, std::string(asset->body));
    // A browser may keep its copy but must ask again before using it, unlike no-store, which
    // forbids keeping one.
    reply.set(http::field::cache_control, "no-cache");
  } else if (target == "/scores") {
    reply = Reply(http::status::ok, version, "text/html; charset=utf-8",
                  ScoreboardPage(ReadScoreboard(gameDirectory, connections), boardName, kScoreboardRefreshSeconds));
    reply.set(http::field::cache_control, "no-store");
  } else if (target == "/scores.json") {
    reply = Reply(http::status::ok, version, "application/json",
                  ScoreboardJson(ReadScoreboard(gameDirectory, connections), boardName));
    reply.set(http::field::cache_control, "no-store");
    // Boards' own pages may fetch it from their own sites.
    reply.set(http::field::access_control_allow_origin, "*");
    // Replaces the same-origin value from the common headers, which would keep other sites from
    // embedding the reply.
    reply.set("Cross-Origin-Resource-Policy", "cross-origin");
  } else if (target == kPlayPath) {
    // A plain request for the terminal's path ends here; HTTP requires a 426 to name the protocol
    // wanted in Upgrade.
    reply = PlainReply(http::status::upgrade_required, "This is the terminal's WebSocket.", version);
    reply.set(http::field::upgrade, "websocket");
  } else {
    reply = PlainReply(http::status::not_found, "Not here.", version);
  }
  // A HEAD gets the headers of the GET, Content-Length included, and no body.
  if (request.method() == http::verb::head) reply.body().clear();
  return reply;
}

// Gives the refusal as raw text, status line and headers included, for a caller that has no
// request to answer.
std::string WebRefusal(std::string_view line) {
  WebReply reply = PlainReply(http::status::service_unavailable, std::string(line));
  reply.set(http::field::connection, "close");
  std::ostringstream text;
  text << reply;
  return text.str();
}

}  // namespace host
