/*
 * Carries an SSH call from login to the game. The password check made here runs inside the
 * stream's Accept; once that reports a shell, a free node is looked for, a new caller registers,
 * and the login is played.
 */
#include "host/ssh_call.h"

#include <memory>
#include <optional>
#include <string>

#include "host/account_file.h"
#include "host/account_name.h"
#include "host/caller_io.h"
#include "host/host_log.h"
#include "host/login_and_play.h"
#include "host/ssh_server_key.h"
#include "host/ssh_stream.h"

namespace host {

void SshCall(HostContext& context, CallControl& call) {
  if (context.sshKey == nullptr) return;
  SshStream stream(call.socket(), call.peer());
  const SshPasswordCheck check = [&](const std::string& user, const std::string& password) -> std::optional<SshLogin> {
    // A name whose account key is "NEW" gets in with whatever password was typed; the account is
    // made later, by Register.
    if (AccountKey(user) == "NEW") return SshLogin{true, {}, 0};
    SshLogin login{false, user, 0};
    // The login handed back carries the name and number as Verify leaves them.
    if (context.accounts.Verify(login.name, password, login.number)) return login;
    context.log.Line(Who(call) + ": wrong password for " + QuotedName(user));
    context.Penalise(call.address(), "wrong password");
    return std::nullopt;
  };
  const std::shared_ptr<const HostSettings> settings = context.settings();
  switch (stream.Accept(*context.sshKey, settings->loginSeconds * 1000, settings->writeSeconds * 1000, call.stopFd(),
                        check)) {
    // No penalty is added here, because the check above already added one for each wrong password.
    case SshStream::Outcome::kTooManyTries:
      context.log.Line("refused " + Who(call) + ": three wrong tries");
      return;
    case SshStream::Outcome::kTimedOut:
      context.log.Line("hung up " + Who(call) + ": login took too long");
      context.Penalise(call.address(), "login took too long");
      return;
    case SshStream::Outcome::kGone:
      context.log.Line("ended " + Who(call) + ": no SSH login (" + stream.error() + ")");
      return;
    case SshStream::Outcome::kShell:
      break;
  }
  CallerIo io(stream, call.stopFd());
  // Asked before registering, so no account is made for a caller who is then turned away as busy.
  if (!NodesFree(context)) return RefuseBusy(context, call, io);
  // This is a copy, because registering fills in the name and number that a new caller's login
  // lacks.
  SshLogin login = stream.login();
  if (login.newUser) {
    const LoginResult made = Register(io, context.accounts, context.GameDirectories(), HooksFor(context, call));
    if (made.kind != LoginResult::Kind::kRegistered) return SayEnd(call, io);
    context.log.Line("registered " + made.name + " (" + Who(call) + ")");
    login.name = made.name;
    login.number = made.number;
  }
  io.Flush();
  context.log.Line("login " + login.name + " (" + Who(call) + ")");
  PlayOnNode(context, call, stream, login.name, login.number, {});
}

}  // namespace host
