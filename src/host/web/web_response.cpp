/*
 * Answers plain web requests by path: a built-in file, a scoreboard as page or JSON, or a short
 * refusal. AnswerHostRequest stands in front and handles the score paths itself when there are
 * several galaxies, leaving the rest to AnswerRequest. Replies are put together by Reply, which
 * sets the common headers; the small helpers above the two answers then add caching and sharing
 * rules for their kind.
 */
#include "host/web/web_response.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/beast/http/write.hpp>
#include <sstream>

#include "host/web/web_assets.h"
#include "host/web/web_connection.h"
#include "host/web/web_galaxy_index.h"
#include "host/web/web_scores.h"

namespace host {

namespace http = boost::beast::http;

namespace {

// Scripts and fonts from this host only; styles may also be set by xterm.js at run
// time, which it does with style elements of its own.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; "
    "img-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// These are set first, and set replaces a header of the same name, so a later step can still
// change one, as JsonScores does.
void AddCommonHeaders(WebReply& reply) {
  reply.set(http::field::server, "vantrel-host");
  reply.set("Content-Security-Policy", kContentPolicy);
  reply.set("X-Frame-Options", "DENY");
  reply.set("X-Content-Type-Options", "nosniff");
  reply.set("Referrer-Policy", "no-referrer");
  reply.set("Cross-Origin-Resource-Policy", "same-origin");
}

WebReply Reply(http::status status, unsigned version, std::string_view type, std::string body) {
  WebReply reply(status, version);
  AddCommonHeaders(reply);
  reply.set(http::field::content_type, type);
  reply.body() = std::move(body);
  // Works out Content-Length from the body, so it has to come after the body is in place.
  reply.prepare_payload();
  return reply;
}

WebReply HtmlScores(unsigned version, std::string page) {
  WebReply reply = Reply(http::status::ok, version, "text/html; charset=utf-8", std::move(page));
  reply.set(http::field::cache_control, "no-store");
  return reply;
}

WebReply JsonScores(unsigned version, std::string json) {
  WebReply reply = Reply(http::status::ok, version, "application/json", std::move(json));
  reply.set(http::field::cache_control, "no-store");
  // Boards' own pages may fetch it from their own sites.
  reply.set(http::field::access_control_allow_origin, "*");
  // Replaces the same-origin value from AddCommonHeaders, which would otherwise keep browsers from
  // handing the JSON to a page elsewhere.
  reply.set("Cross-Origin-Resource-Policy", "cross-origin");
  return reply;
}

bool IsRead(const WebRequest& request) {
  return request.method() == http::verb::get || request.method() == http::verb::head;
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
  if (!IsRead(request)) {
    WebReply reply = PlainReply(http::status::method_not_allowed, "Only GET and HEAD are answered here.", version);
    reply.set(http::field::allow, "GET, HEAD");
    return reply;
  }
  std::string_view target = request.target();
  // Without a '?' find gives npos and substr keeps the whole target. "/scores?x=1" is treated as
  // "/scores".
  target = target.substr(0, target.find('?'));
  WebReply reply;
  // Built-in files are looked up first, so one listed under a path tested further down would hide
  // that branch.
  if (const WebAsset* asset = FindWebAsset(target)) {
    reply = Reply(http::status::ok, version, asset->contentType, std::string(asset->body));
    // A browser may keep the file but has to ask again before using it; the scores use no-store
    // and are not kept at all.
    reply.set(http::field::cache_control, "no-cache");
  } else if (target == "/scores") {
    reply = HtmlScores(
        version, ScoreboardPage(ReadScoreboard(gameDirectory, connections), boardName, kScoreboardRefreshSeconds));
  } else if (target == "/scores.json") {
    reply = JsonScores(version, ScoreboardJson(ReadScoreboard(gameDirectory, connections), boardName));
  } else if (target == kPlayPath) {
    // A request that gets this far asked for the terminal's path without a WebSocket handshake, so
    // it is told to upgrade.
    reply = PlainReply(http::status::upgrade_required, "This is the terminal's WebSocket.", version);
    reply.set(http::field::upgrade, "websocket");
  } else {
    reply = PlainReply(http::status::not_found, "Not here.", version);
  }
  // A HEAD gets the headers of the GET, Content-Length included, and no body.
  if (request.method() == http::verb::head) reply.body().clear();
  return reply;
}

// Needs at least one galaxy, since the first is taken without a check. That first galaxy's
// directory also serves the requests that are passed on.
WebReply AnswerHostRequest(const WebRequest& request, const Galaxies& galaxies, const std::string& boardName) {
  const Galaxy& first = *galaxies.front();
  std::string_view target = request.target();
  target = target.substr(0, target.find('?'));
  constexpr std::string_view kGalaxyScores = "/scores/";
  const bool scores = target == "/scores" || target == "/scores.json" || target.starts_with(kGalaxyScores);
  // Methods other than GET and HEAD are passed on as well, so that the 405 with its Allow header
  // is made in one place.
  if (galaxies.size() == 1 || !scores || !IsRead(request))
    return AnswerRequest(request, first.directory, boardName, first.online.Kinds());
  const unsigned version = request.version();
  WebReply reply;
  if (target == "/scores") {
    reply = HtmlScores(version, GalaxyIndexPage(galaxies, boardName, kScoreboardRefreshSeconds));
  } else if (target == "/scores.json") {
    reply = JsonScores(version, GalaxyIndexJson(galaxies, boardName));
  } else {
    // "/scores/abc.json" leaves "abc.json", then json is true and the code is "abc"; "/scores/abc"
    // gives the same code as a page.
    std::string_view code = target.substr(kGalaxyScores.size());
    const bool json = code.ends_with(".json");
    if (json) code.remove_suffix(5);
    // A dot still in the code, as in "abc.txt", is answered as not found without a lookup.
    const Galaxy* galaxy = code.find('.') == std::string_view::npos ? FindGalaxy(galaxies, code) : nullptr;
    if (galaxy == nullptr) {
      reply = PlainReply(http::status::not_found, "No such galaxy here.", version);
    } else {
      const Scoreboard board = ReadScoreboard(galaxy->directory, galaxy->online.Kinds());
      reply = json ? JsonScores(version, ScoreboardJson(board, galaxy->title))
                   : HtmlScores(version, ScoreboardPage(board, galaxy->title, kScoreboardRefreshSeconds, galaxy->code));
    }
  }
  // Cleared only after the payload was prepared, so the length header keeps the size a GET would
  // have.
  if (request.method() == http::verb::head) reply.body().clear();
  return reply;
}

// Gives the whole response as text, status line and headers included, ready to be written to a
// socket as it is. It closes the connection, so the caller should expect no further request on it.
std::string WebRefusal(std::string_view line) {
  WebReply reply = PlainReply(http::status::service_unavailable, std::string(line));
  reply.set(http::field::connection, "close");
  std::ostringstream text;
  text << reply;
  return text.str();
}

}  // namespace host
