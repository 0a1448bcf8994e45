// Standard input and output as the caller's line, for BBSes that run doors on their own
// pseudo-terminal or pipes and keep the telnet side to themselves.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "doorkit/platform/caller_ports.h"

namespace doorkit {

struct StdioPort::Saved {
  bool terminal = false;
  termios settings{};
  struct sigaction pipeAction {};
};

StdioPort::StdioPort(int inFd, int outFd) : StreamPort(true), saved_(std::make_unique<Saved>()) {
  // A caller who has gone shows as a failed write, not as a signal that kills the door.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_->pipeAction);
  saved_->terminal = isatty(inFd) == 1 && tcgetattr(inFd, &saved_->settings) == 0;
  Attach(inFd, outFd);
  Reopen();
}

StdioPort::~StdioPort() {
  Flush();
  Close();
  sigaction(SIGPIPE, &saved_->pipeAction, nullptr);
}

void StdioPort::Close() {
  if (saved_->terminal) tcsetattr(in(), TCSADRAIN, &saved_->settings);
}

// Keys one at a time, nothing echoed, no signals from Ctrl-C, bytes out as sent.
void StdioPort::Reopen() {
  if (!saved_->terminal) return;
  termios raw = saved_->settings;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in(), TCSADRAIN, &raw);
}

}  // namespace doorkit
