#pragma once
// A caller whose transport is open, from the login to the door's end: the galaxy, one
// call per account, a free node held for him, the door and the node given back. Each
// protocol's opening, beside its stream, ends here.
#include <string>
#include <string_view>

#include "host/call.h"
#include "host/host_context.h"
#include "host/login_dialogue.h"

namespace host {

class CallerIo;
class CallerStream;

// The login or registration, the galaxy (`game` names one, else a menu when there are
// several), then a free node and the door, or the busy line.
void LogInAndPlay(HostContext& context, CallControl& call, CallerStream& stream, std::string_view game = {});

// The account `name` (number `number` in the host's accounts; 0 for a caller his board
// vouched for) plays in the galaxy `named`, or the one he picks.
void PlayOnNode(HostContext& context, CallControl& call, CallerStream& stream, const std::string& name, int number,
                std::string_view named);

// Whether any galaxy has a node free now.
bool NodesFree(HostContext& context);
// The busy line, said and logged.
void RefuseBusy(HostContext& context, CallControl& call, CallerIo& io);
// The caller may not get further; a shutdown is said as such.
void SayEnd(CallControl& call, CallerIo& io);
// The login's notes, penalties and registration limits, for this call's address.
LoginHooks HooksFor(HostContext& context, CallControl& call);

}  // namespace host
