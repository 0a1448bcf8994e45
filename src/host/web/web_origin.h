#pragma once
// Which pages may open the web terminal's connection. A browser names the page's
// origin in every WebSocket request, so a page of another site that tries to play
// with its visitor's browser is told by the Origin header; only the host's own pages
// and the origins the settings add are let in.
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The origins of the host's own pages as served on a socket whose local end is
// `address` (numeric) and `port`.
std::vector<std::string> OwnOrigins(const std::string& address, int port);

// Whether a page of `origin` may connect; `own` from OwnOrigins, `extra` from the
// settings. Compared without regard to case; a missing origin or "null" never passes.
bool OriginAllowed(std::string_view origin, const std::vector<std::string>& own, const std::vector<std::string>& extra);

}  // namespace host
