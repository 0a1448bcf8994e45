/*
 * Lists the origins under which the host's own pages can be reached on one socket, and checks a
 * browser's Origin against that list and the configured extras.
 */
#include "host/web/web_origin.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace host {

namespace {

// The sizes are compared first, so std::equal never runs past b. tolower needs the unsigned char
// cast, as a negative char is undefined there.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsLoopback(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return address == "::1";
}

}  // namespace

std::vector<std::string> OwnOrigins(const std::string& address, int port) {
  std::vector<std::string> hosts = {address.find(':') != std::string::npos ? "[" + address + "]" : address};
  if (IsLoopback(address)) hosts.push_back("localhost");
  std::vector<std::string> origins;
  for (const std::string& host : hosts) {
    origins.push_back("http://" + host + ":" + std::to_string(port));
    // A browser leaves out the port its scheme has anyway.
    if (port == 80) origins.push_back("http://" + host);
  }
  return origins;
}

// The whole text must match, scheme and port included.
bool OriginAllowed(std::string_view origin, const std::vector<std::string>& own, const std::vector<std::string>& extra) {
  if (origin.empty() || origin == "null") return false;
  const auto matches = [&](const std::string& allowed) { return SameText(origin, allowed); };
  return std::any_of(own.begin(), own.end(), matches) || std::any_of(extra.begin(), extra.end(), matches);
}

}  // namespace host
