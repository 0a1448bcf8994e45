#pragma once
// An SSH call's opening: the key exchange and the password ("new" registers), then the
// game; the host's key must be loaded.
#include "host/call.h"
#include "host/host_context.h"

namespace host {

void SshCall(HostContext& context, CallControl& call);

}  // namespace host
