#pragma once
// Lines to and from a caller before the door takes over, with a stop descriptor that
// ends any wait (the host shutting down, the login time running out).
#include <optional>
#include <string>
#include <string_view>

#include "host/caller_stream.h"
#include "host/line_editor.h"

namespace host {

class CallerIo {
 public:
  CallerIo(CallerStream& stream, int stopFd) : stream_(stream), stopFd_(stopFd) {}

  ~CallerIo();
  CallerIo(const CallerIo&) = delete;
  CallerIo& operator=(const CallerIo&) = delete;

  // Queues `text` with each "\n" as CR LF, to go out with the next prompt (one send,
  // so a line and its prompt arrive together) or at Flush; false when the caller has
  // gone.
  bool Say(std::string_view text);
  bool Flush();
  // Shows `prompt` and reads a line; nullopt when the caller went or the wait was
  // stopped.
  std::optional<std::string> Ask(std::string_view prompt, std::size_t maxLength, bool secret);
  // Waits `ms`; false when stopped first.
  bool Pause(int ms);
  CallerStream& stream() { return stream_; }

 private:
  CallerStream& stream_;
  int stopFd_;
  LineEditor editor_;
  std::string typed_;  // read but not yet taken
  std::string pending_;  // said but not yet sent
  bool gone_ = false;
};

}  // namespace host
