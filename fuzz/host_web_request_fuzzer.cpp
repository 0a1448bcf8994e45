// An HTTP request as a browser (or anyone) sends it to the web port: the header as
// the host reads it, the page origin it names, and the answer to its target, on a host
// of one galaxy and of two.
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/galaxy.h"
#include "host/host_settings.h"
#include "host/web/web_origin.h"
#include "host/web/web_response.h"

namespace http = boost::beast::http;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  http::request_parser<http::empty_body> parser;
  parser.header_limit(8 * 1024);
  boost::beast::error_code error;
  parser.put(boost::asio::buffer(data, size), error);
  if (error || !parser.is_header_done()) return 0;
  const host::WebRequest& request = parser.get();
  const std::string origin(request[http::field::origin]);
  host::IsWebOrigin(origin);
  host::OriginAllowed(origin, host::OwnOrigins("127.0.0.1", 8080), {"https://game.example.org"});
  host::OriginAllowed(origin, host::OwnOrigins("::1", 80), {});
  host::AnswerRequest(request, "/nonexistent-game", "Board");
  host::GameParameter(request.target());
  host::Galaxies galaxies;
  galaxies.push_back(std::make_unique<host::Galaxy>("RIM", "/nonexistent-rim", "The Rim"));
  galaxies.push_back(std::make_unique<host::Galaxy>("CORE", "/nonexistent-core", "The Core"));
  host::AnswerHostRequest(request, galaxies, "Board");
  return 0;
}
