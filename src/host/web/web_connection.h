#pragma once
// One browser connection: plain HTTP requests for the page, its files and the
// scoreboard, until it asks for the terminal's WebSocket; that one logs in and plays
// like a telnet caller.
#include <string>
#include <string_view>

#include "host/call.h"
#include "host/host_context.h"

namespace host {

inline constexpr std::string_view kPlayPath = "/play";

void ServeWebConnection(HostContext& context, CallControl& call);

// A whole HTTP answer that turns a browser away with `line`, for a connection the
// host does not take.
std::string WebRefusal(std::string_view line);

}  // namespace host
