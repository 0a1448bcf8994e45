#pragma once
// An rlogin call from a board the settings trust: its opening names the caller, whom
// the board vouches for, and the galaxy; then the game.
#include "host/call.h"
#include "host/host_context.h"

namespace host {

void RloginCall(HostContext& context, CallControl& call);

}  // namespace host
