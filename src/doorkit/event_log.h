#pragma once
// VANTREL.LOG-style event log: one dated line per event, appended, shared by every node.
// A log that cannot be written is skipped silently: it never stops a call.
#include <string>
#include <string_view>
#include <utility>

namespace doorkit {

class Clock;

class EventLog {
 public:
  // Until opened, events go nowhere.
  void Open(std::string path, Clock* clock);
  bool IsOpen() const { return clock_ != nullptr && !path_.empty(); }
  const std::string& path() const { return path_; }
  // The node that later lines name; 0: not known yet.
  void SetNode(int node) { source_ = node > 0 ? "node " + std::to_string(node) : "node -"; }
  // Names what later lines come from when it is no node ("daily run").
  void SetSource(std::string source) { source_ = std::move(source); }
  // "YYYY-MM-DD HH:MM:SS node N: event" (or the source set). Control bytes (bells, line
  // ends) become blanks.
  void Write(std::string_view event);

 private:
  std::string path_;
  Clock* clock_ = nullptr;
  std::string source_ = "node -";
};

}  // namespace doorkit
