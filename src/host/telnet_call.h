#pragma once
// A telnet call's opening: the option negotiation, then the login and the game.
#include "host/call.h"
#include "host/host_context.h"

namespace host {

void TelnetCall(HostContext& context, CallControl& call);

}  // namespace host
