#pragma once
// The host's main loop: one thread waits on the listening sockets and the signals,
// hands each accepted connection to a thread of its own, hangs up logins that take too
// long, re-reads the settings on SIGHUP and ends every call on SIGTERM.
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/call.h"
#include "host/daily_run.h"
#include "host/host_context.h"
#include "host/listener.h"

namespace host {

class HostServer {
 public:
  // `signals` is a signalfd for SIGTERM, SIGINT and SIGHUP.
  HostServer(HostContext& context, int signals)
      : context_(context), signals_(signals) {
    for (const auto& galaxy : context.galaxies)
      dailyRuns_.push_back(std::make_unique<DailyRun>(context.doorProgram, galaxy->directory, context.log, galaxy->code));
  }
  ~HostServer();
  HostServer(const HostServer&) = delete;
  HostServer& operator=(const HostServer&) = delete;

  // Opens the listeners of the current settings; false when none could be opened.
  bool OpenListeners();
  // Serves until SIGTERM or SIGINT and every call has ended.
  void Run();

 private:
  struct ActiveCall {
    std::shared_ptr<CallControl> control;
    std::thread thread;
  };

  void AcceptFrom(Listener& listener);
  // Whether `call` may have a place; a refused one is told why on `socket`, which
  // closes with `call`.
  bool Admit(const Listener& listener, int socket, const std::string& peer, const std::shared_ptr<CallControl>& call);
  void Refuse(Protocol protocol, int socket, const std::string& peer, const std::string& why, const char* line);
  void ReloadSettings();
  void ExpireLogins();
  void ReapCalls();
  void StopCalls();

  HostContext& context_;
  int signals_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::list<ActiveCall> calls_;
  bool acceptPaused_ = false;
  std::vector<std::unique_ptr<DailyRun>> dailyRuns_;  // one per galaxy
};

}  // namespace host
