/*
 * Tests which web origins may play and which host settings lines are accepted. The first test
 * feeds origins to OriginAllowed against lists built by OwnOrigins, the second feeds lines to
 * ApplyHostLine and then looks at the settings they leave. Both use tables, so a new case is one
 * more row.
 */
#include <gtest/gtest.h>

#include "host/host_settings.h"
#include "host/web_origin.h"

namespace host {
namespace {

TEST(WebOrigin, OnlyTheHostsOwnPagesAndTheListedOnesMayPlay) {
  const std::vector<std::string> loopback = OwnOrigins("127.0.0.1", 8080);
  const std::vector<std::string> v6 = OwnOrigins("::1", 80);
  const std::vector<std::string> lan = OwnOrigins("192.0.2.5", 8080);
  const std::vector<std::string> extra = {"https://game.example.org"};
  // The rows point at the lists above, which must outlive the table.
  struct Case {
    const std::vector<std::string>* own;
    const char* origin;
    bool allowed;
  };
  // The rows pin down that scheme, host and port must all match, that host case does not matter,
  // and that port 80 may be left out. Only loopback addresses also admit localhost, and a listed
  // origin with something appended is refused.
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
  // 65536 is one past the largest port, while 0 is accepted. An address must be numeric, and an
  // origin is a scheme, a host and perhaps a port, without path or user.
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
    // Fresh for each row, so no line can depend on an earlier one.
    HostSettings settings;
    std::string error;
    EXPECT_EQ(c.ok, ApplyHostLine(settings, c.line, error)) << c.line;
  }
  HostSettings settings;
  EXPECT_EQ((Endpoint{"127.0.0.1", 8080}), settings.web) << "on, on this machine only, by default";
  std::string error;
  // Address and port replace the defaults, whereas each WEBORIGIN line adds to the list in the
  // order given.
  for (const char* line : {"WEBADDRESS ::", "WEBPORT 8443", "WEBORIGIN https://a.example", "WEBORIGIN https://b.example"})
    ASSERT_TRUE(ApplyHostLine(settings, line, error)) << line;
  EXPECT_EQ((Endpoint{"::", 8443}), settings.web);
  EXPECT_EQ((std::vector<std::string>{"https://a.example", "https://b.example"}), settings.webOrigins);
}

}  // namespace
}  // namespace host
