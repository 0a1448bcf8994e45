#pragma once
// The caller's channel: a serial line, a telnet socket or stdin/stdout. Output handed to
// Send may be buffered by the port until Flush.
#include <cstddef>
#include <string_view>

namespace doorkit {

class CallerPort {
 public:
  virtual ~CallerPort() = default;
  CallerPort() = default;
  CallerPort(const CallerPort&) = delete;
  CallerPort& operator=(const CallerPort&) = delete;

  // Queues bytes for the caller; never blocks for long. Bytes sent after the caller
  // has gone are lost.
  virtual void Send(std::string_view bytes) = 0;
  // Writes everything queued. A failed write counts as a lost carrier.
  virtual void Flush() = 0;
  // Writes what the line takes now, without waiting for it.
  virtual void SendReady() { Flush(); }
  // Bytes queued that the line has not taken yet.
  virtual std::size_t Unsent() const { return 0; }
  // A descriptor that becomes writable when the line takes more; -1: none.
  virtual int OutputHandle() const { return -1; }
  // One received byte, or -1 when none is waiting. Never blocks.
  virtual int Receive() = 0;
  // True while the caller is connected.
  virtual bool Carrier() = 0;
  // A descriptor that becomes readable when a byte may be waiting; -1 when the port
  // has none (then the waiter only sleeps for the timeout).
  virtual int WaitHandle() const { return -1; }
  // Drops output queued but not yet written (the caller aborted a display).
  virtual void PurgeOutput() {}
  // Closes and reopens the device around a sysop shell.
  virtual void Close() {}
  virtual void Reopen() {}
};

}  // namespace doorkit
