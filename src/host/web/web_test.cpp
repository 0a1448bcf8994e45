/*
 * Checks the web side's decisions without opening a connection: which page origins may play, which
 * settings lines are accepted, and what each request is answered. Most checks run through tables
 * of cases, with the origin, line or target printed on failure. Ask builds a request and hands it
 * straight to AnswerRequest, so status, headers and body can be examined as plain values. The
 * settings test also ties the HOST.CTL of a temporary game to the defaults in HostSettings.
 */
#include <gtest/gtest.h>

#include "host/host_settings.h"
#include "host/web/web_connection.h"
#include "host/web/web_origin.h"
#include "host/web/web_response.h"
#include "testing/temp_game_dir.h"

namespace host {
namespace {

TEST(WebOrigin, OnlyTheHostsOwnPagesAndTheListedOnesMayPlay) {
  // The address listened on decides the names that count as the host's own. Either loopback
  // address also admits localhost, while the LAN address does not; on port 80 the origin may leave
  // the port out.
  const std::vector<std::string> loopback = OwnOrigins("127.0.0.1", 8080);
  const std::vector<std::string> v6 = OwnOrigins("::1", 80);
  const std::vector<std::string> lan = OwnOrigins("192.0.2.5", 8080);
  const std::vector<std::string> extra = {"https://game.example.org"};
  struct Case {
    const std::vector<std::string>* own;
    const char* origin;
    bool allowed;
  };
  // Scheme, host and port must all agree, with the case of the host ignored. A listed origin must
  // match to its end, so a longer host name that merely begins with it is refused. Browsers send
  // "null" for pages without an origin of their own.
  const Case cases[] = {
      {&loopback, "http://127.0.0.1:8080", true},  {&loopback, "http://LOCALHOST:8080", true},
      {&loopback, "http://127.0.0.1:8081", false}, {&loopback, "https://127.0.0.1:8080", false},
      {&loopback, "http://127.0.0.1", false},      {&loopback, "http://evil.example:8080", false},
      {&loopback, "", false},                      {&loopback, "null", false},
      {&loopback, "https://game.example.org", true}, {&loopback, "https://game.example.org.evil", false},
      {&v6, "http://[::1]", true},                 {&v6, "http://[::1]:80", true},
      {&v6, "http://localhost", true},             {&lan, "http://localhost:8080", false},
      {&lan, "http://192.0.2.5:8080", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.allowed, OriginAllowed(c.origin, *c.own, extra)) << c.origin;
}

TEST(WebSettings, AddressPortAndOriginsAreRead) {
  struct Case {
    const char* line;
    bool ok;
  };
  // The port's upper limit is 65535, so 65536 is the first one refused. The address must be
  // numeric, not a host name. An origin is a scheme, a host and perhaps a port: a path, a user
  // name or a lacking scheme makes it invalid.
  const Case cases[] = {{"WEBPORT 0", true},
                        {"WEBPORT 65536", false},
                        {"WEBADDRESS 0.0.0.0", true},
                        {"WEBADDRESS example.org", false},
                        {"WEBORIGIN https://game.example.org", true},
                        {"WEBORIGIN http://[2001:db8::1]:8080", true},
                        {"WEBORIGIN https://game.example.org/play", false},
                        {"WEBORIGIN game.example.org", false},
                        {"WEBORIGIN https://user@game.example.org", false},
                        {"WEBORIGIN", false}};
  for (const Case& c : cases) {
    // Fresh for each case, so that no accepted line carries over into the next.
    HostSettings settings;
    std::string error;
    EXPECT_EQ(c.ok, ApplyHostLine(settings, c.line, error)) << c.line;
  }
  HostSettings settings;
  // The extra parentheses keep the macro from taking the comma inside the braces as a separator
  // between its arguments.
  EXPECT_EQ((Endpoint{"127.0.0.1", 8080}), settings.web) << "on, on this machine only, by default";
  std::string error;
  // A later address or port replaces the default, whereas each WEBORIGIN line adds to the list, in
  // the order given.
  for (const char* line : {"WEBADDRESS ::", "WEBPORT 8443", "WEBORIGIN https://a.example", "WEBORIGIN https://b.example"})
    ASSERT_TRUE(ApplyHostLine(settings, line, error)) << line;
  EXPECT_EQ((Endpoint{"::", 8443}), settings.web);
  EXPECT_EQ((std::vector<std::string>{"https://a.example", "https://b.example"}), settings.webOrigins);

  harness::TempGameDir dir;
  HostSettings shipped;
  ASSERT_TRUE(ReadHostSettings(dir.File("HOST.CTL"), shipped, error)) << error;
  // Changing a default in the code or in the shipped file alone fails here; the two must move
  // together.
  EXPECT_EQ(HostSettings{}.web, shipped.web) << "the shipped file says what the defaults are";
  EXPECT_TRUE(shipped.webOrigins.empty());
}

namespace http = boost::beast::http;

// The 11 is Beast's way of writing HTTP/1.1.
WebReply Ask(http::verb method, const char* target, const harness::TempGameDir& dir) {
  WebRequest request(method, target, 11);
  return AnswerRequest(request, dir.path().string(), "Board");
}

TEST(WebResponse, OnlyTheFixedFilesAreServedAndEveryAnswerForbidsFramesAndOtherScripts) {
  harness::TempGameDir dir;
  // Lies in the game directory itself, so a target that reached the disk would find it; its text
  // is searched for in every answer below.
  dir.Write("secret.txt", "not for the web");
  struct Case {
    http::verb method;
    const char* target;
    http::status status;
    const char* type;  // of a 200
  };
  // Targets are matched as whole strings once the query is cut off: "/?from=bbs" is the front
  // page, but "/index.html", "/scores/" and a doubled slash are unknown. Percent codes are not
  // decoded. The last two rows show that the method is judged before the path, since both paths
  // would answer a GET.
  const Case cases[] = {
      {http::verb::get, "/", http::status::ok, "text/html; charset=utf-8"},
      {http::verb::get, "/?from=bbs", http::status::ok, "text/html; charset=utf-8"},
      {http::verb::get, "/terminal.js", http::status::ok, "text/javascript; charset=utf-8"},
      {http::verb::get, "/map.js", http::status::ok, "text/javascript; charset=utf-8"},
      {http::verb::get, "/xterm.js", http::status::ok, "text/javascript; charset=utf-8"},
      {http::verb::get, "/xterm.css", http::status::ok, "text/css; charset=utf-8"},
      {http::verb::get, "/terminal.css", http::status::ok, "text/css; charset=utf-8"},
      {http::verb::get, "/scores.css", http::status::ok, "text/css; charset=utf-8"},
      {http::verb::get, "/DejaVuSansMono.ttf", http::status::ok, "font/ttf"},
      {http::verb::get, "/scores", http::status::ok, "text/html; charset=utf-8"},
      {http::verb::get, "/scores.json", http::status::ok, "application/json"},
      {http::verb::get, "/play", http::status::upgrade_required, nullptr},
      {http::verb::get, "/secret.txt", http::status::not_found, nullptr},
      {http::verb::get, "/HOST.CTL", http::status::not_found, nullptr},
      {http::verb::get, "/../HOST.CTL", http::status::not_found, nullptr},
      {http::verb::get, "/%2e%2e/HOST.CTL", http::status::not_found, nullptr},
      {http::verb::get, "/index.html", http::status::not_found, nullptr},
      {http::verb::get, "/xterm.js.map", http::status::not_found, nullptr},
      {http::verb::get, "//xterm.js", http::status::not_found, nullptr},
      {http::verb::get, "/scores/", http::status::not_found, nullptr},
      {http::verb::get, "http://elsewhere/", http::status::not_found, nullptr},
      {http::verb::get, "", http::status::not_found, nullptr},
      {http::verb::post, "/scores", http::status::method_not_allowed, nullptr},
      {http::verb::put, "/", http::status::method_not_allowed, nullptr},
  };
  for (const Case& c : cases) {
    const WebReply reply = Ask(c.method, c.target, dir);
    EXPECT_EQ(c.status, reply.result()) << c.target;
    if (c.type != nullptr) {
      EXPECT_EQ(c.type, reply[http::field::content_type]) << c.target;
      EXPECT_FALSE(reply.body().empty()) << c.target;
    }
    EXPECT_EQ(std::string::npos, reply.body().find("not for the web")) << c.target;
    const std::string policy(reply["Content-Security-Policy"]);
    // The semicolon belongs to the check: a further source after 'self' would stand before it and
    // make the search fail.
    EXPECT_NE(std::string::npos, policy.find("script-src 'self';")) << c.target;
    EXPECT_NE(std::string::npos, policy.find("frame-ancestors 'none'")) << c.target;
    EXPECT_EQ("DENY", reply["X-Frame-Options"]) << c.target;
    EXPECT_EQ("nosniff", reply["X-Content-Type-Options"]) << c.target;
  }
  EXPECT_EQ("GET, HEAD", Ask(http::verb::post, "/", dir)[http::field::allow]);
  EXPECT_NE(std::string::npos, Ask(http::verb::get, "/", dir).body().find("terminal.js"));
  EXPECT_EQ("no-store", Ask(http::verb::get, "/scores", dir)[http::field::cache_control]) << "always read afresh";
  // Boards' own pages, on their own sites, may read the JSON; nothing else is shared.
  const WebReply json = Ask(http::verb::get, "/scores.json", dir);
  EXPECT_EQ("*", json[http::field::access_control_allow_origin]);
  // Position 0 means the JSON begins this way. A game with no daily run yet gives day 0 and null
  // for its date.
  EXPECT_EQ(0u, json.body().find("{\"board\":\"Board\",\"found\":true,\"day\":0,\"lastDailyRun\":null,"))
      << json.body();
  // Beast gives an empty string for a header that is not set, so this shows that the HTML page is
  // not shared.
  EXPECT_EQ("", Ask(http::verb::get, "/scores", dir)[http::field::access_control_allow_origin]);

  // HEAD: the GET's headers and length, no body.
  const WebReply head = Ask(http::verb::head, "/xterm.js", dir);
  EXPECT_EQ(http::status::ok, head.result());
  EXPECT_TRUE(head.body().empty());
  // The length comes from a separate GET, because the HEAD's own body is empty and could not
  // confirm it.
  EXPECT_EQ(std::to_string(Ask(http::verb::get, "/xterm.js", dir).body().size()), head[http::field::content_length]);
}

TEST(WebResponse, ARefusalIsAWholeHttpAnswer) {
  const std::string refusal = WebRefusal("Too many connections from your address.");
  EXPECT_EQ(0u, refusal.find("HTTP/1.1 503 Service Unavailable\r\n")) << refusal;
  EXPECT_NE(std::string::npos, refusal.find("Connection: close\r\n"));
  EXPECT_NE(std::string::npos, refusal.find("X-Frame-Options: DENY\r\n"));
  // The blank line closes the headers, and the final newline is the one PlainReply adds to its
  // text.
  EXPECT_NE(std::string::npos, refusal.find("\r\n\r\nToo many connections from your address.\n"));
}

}  // namespace
}  // namespace host
