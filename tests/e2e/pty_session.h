#pragma once
// The real program on a pseudo-terminal, as a sysop starts it: keys go in, whatever the
// console draws comes out. Every wait has a deadline; a child still running at the end
// is killed.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace e2e {

struct PtyOptions {
  std::string term = "xterm";
  // Extra NAME=value settings for the program's environment.
  std::vector<std::string> environment;
  // A descriptor of the test handed to the program as descriptor 10 (a caller's socket).
  int inheritedFd = -1;
  // The program runs under a session leader that ignores SIGHUP, like a shell started
  // with nohup: closing the terminal then sends the program no signal.
  bool shieldFromHangUp = false;
};

class PtySession {
 public:
  // Starts VANTREL_BINARY with `args` in `directory` on an 80 x 25 terminal.
  PtySession(const std::string& directory, const std::vector<std::string>& args, const PtyOptions& options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return pid_ > 0; }
  // Reads output until `text` appears after the mark, or the timeout passes. The mark
  // then moves past the match, so the next wait looks at newer output only.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  // WaitFor that gives up as soon as the program has ended (false then as well).
  bool WaitForUnlessEnded(const std::string& text, std::chrono::milliseconds timeout);
  // The program died of SIGKILL (seen by WaitForUnlessEnded or Finish).
  bool killed() const { return killed_; }
  void Send(const std::string& keys);
  // Output since the last match, escape sequences removed.
  std::string Recent() const;
  // All output, escape sequences removed.
  std::string Text() const;
  // All output as the terminal received it.
  const std::string& Raw() const { return raw_; }
  // Hangs the terminal up: the master side is closed.
  void CloseTerminal();
  // The program's process (not the shielding session leader).
  pid_t programPid() const { return programPid_; }
  // Waits for the program to end; its exit code, or -1 when it had to be killed or died
  // of a signal.
  int Finish(std::chrono::milliseconds timeout);

 private:
  void ReadAvailable(int timeoutMs);
  bool Wait(const std::string& text, std::chrono::milliseconds timeout, bool untilEnd);

  pid_t pid_ = -1;
  pid_t programPid_ = -1;
  bool ended_ = false;
  bool killed_ = false;
  int endStatus_ = 0;
  int master_ = -1;
  std::string raw_;
  std::string output_;  // escape sequences removed as it arrives
  std::size_t mark_ = 0;
  std::string pendingEscape_;
};

// A caller new to the game logs on under his BBS name without an alias, up to the
// question that confirms it; LogOnNewPlayer confirms and waits for `until`.
::testing::AssertionResult AnswerNewPlayer(PtySession& game, const std::string& first,
                                           const std::string& last, std::chrono::seconds step);
::testing::AssertionResult LogOnNewPlayer(PtySession& game, const std::string& first,
                                          const std::string& last, std::chrono::seconds step,
                                          const std::string& until = "Main command (?=Help) ?");

}  // namespace e2e
