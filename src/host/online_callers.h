#pragma once
// How the callers this host put on a node are connected, for the scoreboard's list of
// who is playing now. An entry lasts as long as the call's door runs.
#include <map>
#include <mutex>
#include <string>

namespace host {

class OnlineCallers {
 public:
  class Entry {
   public:
    Entry(OnlineCallers& table, int node) : table_(table), node_(node) {}
    ~Entry() { table_.Remove(node_); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    OnlineCallers& table_;
    int node_;
  };

  // `kind` is the protocol's name ("telnet", "ssh", "rlogin", "web").
  [[nodiscard]] Entry Add(int node, std::string kind);
  // Node number to kind, for the nodes this host's callers are on now.
  std::map<int, std::string> Kinds() const;

 private:
  void Remove(int node);

  mutable std::mutex mutex_;
  std::map<int, std::string> kinds_;
};

}  // namespace host
