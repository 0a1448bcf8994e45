#pragma once
// VANTREL.LOG-style event log: one dated line per event, appended, shared by every node.
// A log that cannot be written is skipped silently: it never stops a call.
#include <string>
#include <string_view>

namespace doorkit {

class Clock;

class EventLog {
 public:
  // Until opened, events go nowhere.
  void Open(std::string path, Clock* clock);
  bool IsOpen() const { return clock_ != nullptr && !path_.empty(); }
  const std::string& path() const { return path_; }
  // The node that later lines name; 0: not known yet.
  void SetNode(int node) { node_ = node; }
  // "YYYY-MM-DD HH:MM:SS node N: event". Control bytes (bells, line ends) become blanks.
  void Write(std::string_view event);

 private:
  std::string path_;
  Clock* clock_ = nullptr;
  int node_ = 0;
};

}  // namespace doorkit
