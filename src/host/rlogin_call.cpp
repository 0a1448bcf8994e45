/*
 * Takes a trusted board's caller from the rlogin opening to the game: find the board, read the
 * opening, check the name, look for a free node, then play under the tagged name. Each step that
 * fails ends the call.
 */
#include "host/rlogin_call.h"

#include <memory>
#include <string>

#include "host/account_name.h"
#include "host/caller_io.h"
#include "host/host_log.h"
#include "host/login_and_play.h"
#include "host/rlogin_stream.h"

namespace host {

void RloginCall(HostContext& context, CallControl& call) {
  RloginStream stream(call.socket(), call.peer());
  CallerIo io(stream, call.stopFd());
  // Holding this pointer keeps one settings object alive for the whole call, even if the context
  // moves on to another.
  const std::shared_ptr<const HostSettings> settings = context.settings();
  const RloginBoard* board = FindRloginBoard(*settings, call.peer());
  if (board == nullptr) return;  // the server refused it already; the settings changed since
  if (!stream.ReadHello(settings->loginSeconds * 1000, call.stopFd())) {
    context.log.Line("refused " + Who(call) + ": no rlogin opening");
    return;
  }
  const std::string name = RloginCallerName(stream.hello(), board->passwordFirst);
  if (const std::string problem = AccountNameProblem(name, MaxNameBeforeTag(board->tag)); !problem.empty()) {
    io.Say("That name cannot play here. " + problem + "\n");
    context.log.Line("refused " + Who(call) + ": bad name " + QuotedName(name));
    return;
  }
  if (!NodesFree(context)) return RefuseBusy(context, call, io);
  const std::string tagged = TaggedName(name, board->tag);
  context.log.Line("login " + tagged + " (" + Who(call) + ", vouched for)");
  // No account was looked up, so 0 goes where an SSH call passes its login's number.
  PlayOnNode(context, call, stream, tagged, 0, XtrnCode(stream.hello().terminal));
}

}  // namespace host
