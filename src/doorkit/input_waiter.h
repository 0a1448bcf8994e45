#pragma once
// Blocks until the caller's channel or the local keyboard may have a byte, or until a
// timeout: the one place the program waits.
namespace doorkit {

class CallerPort;
class SysopTerminal;

class InputWaiter {
 public:
  virtual ~InputWaiter() = default;
  // Returns after at most timeoutMs milliseconds, sooner when input may be waiting.
  virtual void Wait(const CallerPort* port, const SysopTerminal& terminal, int timeoutMs) = 0;
  // Returns after at most timeoutMs milliseconds, sooner when the port's line may take
  // more output.
  virtual void WaitForOutput(const CallerPort* port, int timeoutMs) {
    (void)port;
    (void)timeoutMs;
  }
  // True once the process has been asked to end (a hang-up or termination signal); the
  // door then ends the run in order.
  virtual bool TerminationRequested() const { return false; }
};

}  // namespace doorkit
