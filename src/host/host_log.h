#pragma once
// The host's log: one line per event, with the date and time, to standard error and,
// when one is named, to a file. Safe to use from every connection's thread.
#include <mutex>
#include <string>
#include <string_view>

namespace host {

// A name a caller sent, for the log: in double quotes, cut at a whole UTF-8 character
// within `maxBytes`, with quotes, backslashes, control bytes and bytes from 0x80 up
// written as escapes (\" \\ \xC3), so no caller can forge or garble a line.
std::string QuotedName(std::string_view name, std::size_t maxBytes = 40);

class HostLog {
 public:
  // `path` empty or "-": standard error only.
  explicit HostLog(const std::string& path);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  bool ok() const { return ok_; }
  void Line(std::string_view text);
  // Opens the file anew (after a rotation moved it away); false when it cannot be.
  bool Reopen();

 private:
  std::mutex mutex_;
  std::string path_;
  int fd_ = -1;
  bool ok_ = true;
};

}  // namespace host
