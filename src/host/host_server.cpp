/*
 * Accepts callers on all the host's ports and runs each admitted one on a thread of its own. A
 * single loop waits for signals and new connections, and after each wait hangs up overdue logins,
 * joins ended threads and ticks the daily runs. A call's thread works on the shared context and
 * its own CallControl, never on the server's lists; it reports its end through the control's
 * finished flag. On shutdown the listeners close first, then the calls are asked to stop and
 * waited for.
 */
#include "host/host_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <system_error>

#include "host/descriptor_budget.h"
#include "host/host_log.h"
#include "host/rlogin_call.h"
#include "host/socket_io.h"
#include "host/ssh_call.h"
#include "host/telnet_call.h"
#include "host/web/web_connection.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// The longest wait of the main loop, and so about how late an overdue login or an ended call may
// be noticed.
constexpr int kTickMs = 1000;
// Refusals are sent from the accepting thread, so a slow reader may hold up the other callers only
// this long.
constexpr int kRefusalMs = 500;
// Long enough for every door to save after its hang-up and for the grace of a slow one.
constexpr auto kShutdownLimit = std::chrono::seconds(30);

// Port 0 turns a protocol off.
std::vector<std::pair<Protocol, Endpoint>> WantedEndpoints(const HostSettings& settings) {
  std::vector<std::pair<Protocol, Endpoint>> wanted;
  if (settings.telnet.port != 0) wanted.emplace_back(Protocol::kTelnet, settings.telnet);
  if (settings.ssh.port != 0) wanted.emplace_back(Protocol::kSsh, settings.ssh);
  if (settings.rlogin.port != 0) wanted.emplace_back(Protocol::kRlogin, settings.rlogin);
  if (settings.web.port != 0) wanted.emplace_back(Protocol::kWeb, settings.web);
  return wanted;
}

// The call's life on its own thread, its protocol's opening first; whatever goes wrong
// ends this call only.
void RunCall(HostContext& context, CallControl& call) {
  // An exception that left the thread's function would end the whole host.
  try {
    switch (call.protocol()) {
      case Protocol::kTelnet:
        TelnetCall(context, call);
        break;
      case Protocol::kSsh:
        SshCall(context, call);
        break;
      case Protocol::kRlogin:
        RloginCall(context, call);
        break;
      case Protocol::kWeb:
        ServeWebConnection(context, call);
        break;
    }
  } catch (const std::exception& e) {
    context.log.Line("ended " + Who(call) + " on an error: " + e.what());
  } catch (...) {
    context.log.Line("ended " + Who(call) + " on an unknown error");
  }
  // The place is given back on every way out, errors included. The finished flag comes last,
  // because ReapCalls joins the thread as soon as it sees it.
  context.admission.Leave(call);
  call.EndLogin();
  call.finished = true;
}

}  // namespace

HostServer::~HostServer() {
  // All calls are told to stop before the first join, so they wind down side by side. A thread
  // must be joined before it is destroyed, or the program terminates.
  StopCalls();
  for (ActiveCall& call : calls_)
    if (call.thread.joinable()) call.thread.join();
}

// Used for a reload too: listeners whose endpoint is unchanged are carried over without closing,
// so their port never stops listening. Returns false when nothing is listened on.
bool HostServer::OpenListeners() {
  const std::shared_ptr<const HostSettings> settings = context_.settings();
  std::vector<std::unique_ptr<Listener>> kept;
  for (const auto& wanted : WantedEndpoints(*settings)) {
    const Protocol protocol = wanted.first;
    const Endpoint& endpoint = wanted.second;
    if (protocol == Protocol::kSsh && context_.sshKey == nullptr) continue;
    // Entries already moved to the kept list are null here, hence the check before each use.
    auto same = std::find_if(listeners_.begin(), listeners_.end(), [&](const std::unique_ptr<Listener>& l) {
      return l != nullptr && l->protocol() == protocol && l->endpoint() == endpoint;
    });
    if (same != listeners_.end()) {
      kept.push_back(std::move(*same));
      continue;
    }
    // A port moved to another address is closed first, so the new bind finds it free.
    for (std::unique_ptr<Listener>& old : listeners_)
      if (old != nullptr && old->protocol() == protocol) old.reset();
    auto listener = std::make_unique<Listener>(protocol, endpoint);
    std::string error;
    // An endpoint that cannot be opened is logged and passed over; the others still get their
    // turn.
    if (!listener->Open(error)) {
      context_.log.Line("cannot listen: " + error);
      continue;
    }
    context_.log.Line(std::string("listening for ") + ProtocolName(protocol) + " on " + endpoint.address + " port " +
                      std::to_string(endpoint.port));
    kept.push_back(std::move(listener));
  }
  // Listeners not carried over, such as those of a protocol now turned off, are closed by this
  // assignment.
  listeners_ = std::move(kept);
  return !listeners_.empty();
}

// The reason goes to the log, the line to the caller; a null line sends nothing. The socket is not
// closed here.
void HostServer::Refuse(Protocol protocol, int socket, const std::string& peer, const std::string& why,
                        const char* line) {
  context_.log.Line(std::string("refused ") + ProtocolName(protocol) + " " + peer + ": " + why);
  // An SSH client expects the protocol, not text; it is simply closed. A browser is
  // answered in HTTP.
  if (line != nullptr && protocol == Protocol::kWeb) SendWithin(socket, WebRefusal(line), kRefusalMs);
  else if (line != nullptr && protocol != Protocol::kSsh) SendWithin(socket, std::string(line) + "\r\n", kRefusalMs);
}

// The admission comes last because it takes a place. After true, that place must be given back
// with Leave, by RunCall or by AcceptFrom when no thread starts; after false there is nothing to
// give back.
bool HostServer::Admit(const Listener& listener, int socket, const std::string& peer,
                       const std::shared_ptr<CallControl>& call) {
  const std::shared_ptr<const HostSettings> settings = context_.settings();
  const Protocol protocol = listener.protocol();
  if (protocol == Protocol::kRlogin && FindRloginBoard(*settings, peer) == nullptr) {
    Refuse(protocol, socket, peer, "rlogin is not allowed from this address", nullptr);
    return false;
  }
  if (const int left = context_.PenaltyLeft(peer); left > 0) {
    Refuse(protocol, socket, peer, "penalised for " + std::to_string(left) + " s more", kPenaltyLine);
    return false;
  }
  // A proxy's connection counts for its caller once the proxy names him.
  const bool proxied = protocol == Protocol::kWeb && Listed(settings->trustedProxies, peer);
  // A web connection enters as a page, the other protocols as a login at once.
  const Refusal refusal = context_.admission.Enter(call, proxied ? std::string() : peer,
                                                   protocol == Protocol::kWeb ? Stage::kPage : Stage::kLogin,
                                                   LimitsOf(*settings));
  if (refusal != Refusal::kNone) {
    Refuse(protocol, socket, peer, RefusalReason(refusal), RefusalLine(refusal));
    return false;
  }
  return true;
}

// Takes all waiting connections in one go, until accept reports that none is left.
void HostServer::AcceptFrom(Listener& listener) {
  for (;;) {
    const int socket = listener.Accept();
    if (socket < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        // Out of descriptors, most likely: accepting waits a tick instead of spinning.
        context_.log.Line(std::string("accept: ") + std::strerror(errno));
        // Run leaves the listeners out of its next poll, which then waits for a signal or a full
        // tick.
        acceptPaused_ = true;
      }
      return;
    }
    const std::string peer = PeerAddress(socket);
    context_.log.Line(std::string("connection ") + ProtocolName(listener.protocol()) + " " + peer);
    std::shared_ptr<CallControl> control;
    try {
      control = std::make_shared<CallControl>(socket, peer, listener.protocol());
    } catch (const std::bad_alloc&) {
      // No CallControl was made to hold the socket, so it is closed by hand.
      close(socket);
      continue;
    }
    if (control->stopFd() < 0) {
      // Out of descriptors: this caller is turned away and accepting pauses.
      context_.log.Line("no event descriptor for " + peer);
      acceptPaused_ = true;
      return;
    }
    if (!Admit(listener, socket, peer, control)) continue;
    // A web connection's login time starts with its terminal, not with its page.
    if (listener.protocol() != Protocol::kWeb)
      control->SetLoginDeadline(Clock::now() + std::chrono::seconds(context_.settings()->loginSeconds));
    try {
      // The thread holds its own shared pointer to the control, so the control outlives the entry
      // in calls_ if need be.
      calls_.push_back(ActiveCall{control, std::thread([this, control] { RunCall(context_, *control); })});
    } catch (const std::system_error& e) {
      // Out of threads: this caller is turned away, the others go on.
      context_.admission.Leave(*control);
      context_.log.Line("refused " + peer + ": " + e.what());
    }
  }
}

// The new settings are read and checked apart, and take effect only when both succeed; any problem
// leaves the host running on the old ones.
void HostServer::ReloadSettings() {
  HostSettings fresh;
  std::string error;
  if (!ReadHostSettings(kSettingsFile, fresh, error)) {
    context_.log.Line("settings not re-read, the old ones stay: " + error);
    return;
  }
  if (const std::string problem = DescriptorProblem(fresh, RaiseDescriptorLimit()); !problem.empty()) {
    context_.log.Line("settings not re-read, the old ones stay: " + problem);
    return;
  }
  // Compared before the move below empties the fresh settings. The context's galaxies are fixed,
  // so a change here can only be reported.
  if (fresh.games != context_.settings()->games)
    context_.log.Line("the GAME lines changed; the galaxies change at the next start");
  context_.ReplaceSettings(std::move(fresh));
  // A log moved away by a rotation is written anew under its name.
  if (!context_.log.Reopen()) context_.log.Line("the log file cannot be opened again; it stays as it was");
  context_.log.Line("settings re-read");
  // Runs after the replacement, since it takes the wanted endpoints from the context.
  OpenListeners();
}

void HostServer::ExpireLogins() {
  const auto now = Clock::now();
  for (ActiveCall& call : calls_) {
    // A call that has already ended is neither hung up nor penalised, even when its deadline has
    // passed.
    if (call.control->finished || !call.control->ExpireIfOverdue(now)) continue;
    context_.log.Line("hung up " + Who(*call.control) + ": login took too long");
    context_.Penalise(call.control->address(), "login took too long");
  }
}

void HostServer::ReapCalls() {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (!it->control->finished) {
      ++it;
      continue;
    }
    // Setting the flag was the thread's last step, so this join hardly waits.
    it->thread.join();
    it = calls_.erase(it);
  }
}

// Only asks the calls to end; waiting for them is left to Run or the destructor.
void HostServer::StopCalls() {
  for (ActiveCall& call : calls_) call.control->Stop();
}

void HostServer::Run() {
  for (bool stopping = false; !stopping;) {
    std::vector<pollfd> fds;
    // The signals stay at index 0, so the listeners start at 1 whether or not accepting is paused.
    fds.push_back({signals_, POLLIN, 0});
    if (!acceptPaused_)
      for (const auto& listener : listeners_) fds.push_back({listener->fd(), POLLIN, 0});
    // A pause lasts for one poll only.
    acceptPaused_ = false;
    // An interrupted poll leaves every revents at 0, so the pass goes straight on to the
    // housekeeping.
    if (poll(fds.data(), fds.size(), kTickMs) < 0 && errno != EINTR) {
      context_.log.Line(std::string("poll: ") + std::strerror(errno));
      break;
    }
    if (fds[0].revents != 0) {
      signalfd_siginfo info{};
      // Reads until no whole record is left, so several signals are handled in one pass. The
      // descriptor must not block, or the read after the last signal would hold up the host.
      while (read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo == SIGHUP) {
          ReloadSettings();
        } else {
          // Every signal other than SIGHUP that arrives here means shutdown.
          context_.log.Line(std::string("shutting down on ") + strsignal(static_cast<int>(info.ssi_signo)));
          stopping = true;
        }
      }
    }
    if (stopping) break;
    // The listeners may have changed on a reload; only the ones polled are looked at.
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      for (const auto& listener : listeners_)
        if (listener->fd() == fds[i].fd) AcceptFrom(*listener);
    }
    ExpireLogins();
    ReapCalls();
    // Called on each pass, about once a second when idle, with the minute from the current
    // settings, so a reload counts at once.
    for (const auto& dailyRun : dailyRuns_) dailyRun->Tick(context_.settings()->maintenanceMinute, std::time(nullptr));
  }
  // Closed first, so no new caller comes in while the others are leaving.
  listeners_.clear();
  StopCalls();
  const auto limit = Clock::now() + kShutdownLimit;
  while (!calls_.empty() && Clock::now() < limit) {
    pollfd none{-1, 0, 0};
    // With no descriptors to watch, this is a sleep of a tenth of a second between looks.
    poll(&none, 0, 100);
    ReapCalls();
  }
  // A call still running here is stuck in a write to a caller who does not read.
  for (ActiveCall& call : calls_) HangUp(call.control->socket());
  // These joins have no time limit; the hang-up before them is what lets a stuck write return.
  // With the list then cleared, the destructor has nothing left to join.
  for (ActiveCall& call : calls_) call.thread.join();
  calls_.clear();
  context_.log.Line("host stopped");
}

}  // namespace host
