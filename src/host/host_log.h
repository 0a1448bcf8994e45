#pragma once
// The host's log: one line per event, with the date and time, to standard error and,
// when one is named, to a file. Safe to use from every connection's thread.
#include <mutex>
#include <string>
#include <string_view>

namespace host {

class HostLog {
 public:
  // `path` empty or "-": standard error only.
  explicit HostLog(const std::string& path);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  bool ok() const { return ok_; }
  void Line(std::string_view text);

 private:
  std::mutex mutex_;
  int fd_ = -1;
  bool ok_ = true;
};

}  // namespace host
