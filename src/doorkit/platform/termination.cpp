// Signals that end the run in order: the handler only records the request, the door's
// wait sees it and unwinds normally, so the terminal and the files are restored.
#include <csignal>

#include "doorkit/platform/system_devices.h"

namespace doorkit {

namespace {

// The one piece of process-wide state: a signal handler can reach nothing else.
volatile std::sig_atomic_t terminationSignal = 0;

extern "C" void OnTerminationSignal(int signal) {
  if (terminationSignal != 0) {
    // Asked twice and not yet ended (busy, not waiting): do what the signal does by default.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  terminationSignal = signal;
}

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll() returns with EINTR
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return terminationSignal != 0; }

}  // namespace doorkit
