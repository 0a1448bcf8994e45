#pragma once
// The real platform pieces behind the door's interfaces.
#include <memory>
#include <string>
#include <vector>

#include "doorkit/clock.h"
#include "doorkit/input_waiter.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

// The system's local time and sleep.
class SystemClock final : public Clock {
 public:
  DateTime Now() override;
  void Sleep(int milliseconds) override;
};

// poll() on the port's and the keyboard's wait handles with a timeout. Also returns early
// when a signal arrives (see TerminationRequested) or the caller's handle hangs up.
class PollWaiter final : public InputWaiter {
 public:
  void Wait(const CallerPort* port, const SysopTerminal& terminal, int timeoutMs) override;
  void WaitForOutput(const CallerPort* port, int timeoutMs) override;
  bool TerminationRequested() const override;
};

// An ncursesw console on the process's terminal when stdin and stdout are terminals
// (and the terminal is not the caller's channel), otherwise a headless one. A TERM the
// system does not know is replaced by the nearest basic one it does (xterm, screen,
// ansi, vt100); with none of them the console is headless and says so on standard
// error. The terminal is restored when the returned object is destroyed; its notices
// are written to standard error then (a headless console writes them at once).
std::unique_ptr<SysopTerminal> OpenSysopTerminal(bool callerOnStdio);
// The terminal types tried, in order, for TERM `term` (itself first).
std::vector<std::string> TerminalFallbacks(const std::string& term);
// True when the system's terminal database has the type.
bool TerminalTypeKnown(const std::string& name);

// Runs the sysop's command interpreter ($COMSPEC, else $SHELL, else /bin/sh) with no
// arguments on the process's terminal and waits until the sysop leaves it; returns at
// once when it cannot be started. Suspend the sysop terminal around it. A Ctrl-C meant
// for the shell does not end the door.
void RunSysopShell();

// Makes SIGTERM, SIGHUP and SIGINT ask for an orderly end instead of killing the process;
// a second one while the first is still unanswered kills it. OpenSysopTerminal installs
// them (before the terminal is set up, so the console library leaves them alone).
void InstallTerminationHandlers();
// True once one of those signals has arrived. It interrupts a PollWaiter wait, and a
// SystemClock sleep returns early, so the door can turn it into ProgramEnd at once.
bool TerminationRequested();

}  // namespace doorkit
