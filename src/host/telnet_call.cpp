/*
 * Opens a telnet call by settling the terminal through option negotiation, then plays over the
 * same stream, or ends the call if negotiation fails.
 */
#include "host/telnet_call.h"

#include "host/caller_io.h"
#include "host/login_and_play.h"
#include "host/telnet_stream.h"

namespace host {

namespace {
constexpr int kNegotiateMs = 2000;
}  // namespace

void TelnetCall(HostContext& context, CallControl& call) {
  TelnetStream stream(call.socket(), call.peer());
  CallerIo io(stream, call.stopFd());
  if (!stream.Negotiate(kNegotiateMs, call.stopFd())) return SayEnd(call, io);
  LogInAndPlay(context, call, stream);
}

}  // namespace host
