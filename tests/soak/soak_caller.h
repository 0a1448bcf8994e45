#pragma once
// One caller of the soak: the real program started as a BBS starts a stdio door (on a
// pseudo-terminal, DOOR32.SYS in a drop directory), every byte it sends kept as plain
// text so the script can wait for prompts and count what arrived.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace soak {

class Caller {
 public:
  Caller(const std::string& gameDirectory, const std::vector<std::string>& args);
  ~Caller();
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  bool running();
  void Send(const std::string& keys);
  // Reads what arrives within `ms`; false when nothing did.
  bool Pump(int ms);
  // The first of `texts` to appear after the mark: its index, the mark moved past it.
  // -1 when the timeout passes, -2 when the program has ended.
  int WaitForAny(const std::vector<std::string>& texts, std::chrono::milliseconds timeout);
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
    return WaitForAny({text}, timeout) == 0;
  }
  // True once `ms` pass without output.
  bool Quiet(int ms);
  // Output between the previous mark and the last match.
  const std::string& matched() const { return matched_; }
  const std::string& text() const { return text_; }
  // The line the mark is on, up to the mark.
  std::string LineToMark() const {
    const std::size_t start = text_.rfind('\n', mark_ == 0 ? 0 : mark_ - 1);
    return start == std::string::npos ? text_.substr(0, mark_) : text_.substr(start + 1, mark_ - start - 1);
  }
  // The exit code, or -1 when it had to be killed or died of a signal.
  int Finish(std::chrono::milliseconds timeout);
  // Kills the program at once (SIGKILL), as an OOM killer or a BBS does, and reaps it.
  void Kill();

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int exitStatus_ = -1;
  std::string text_;
  std::string pending_;
  std::string matched_;
  std::size_t mark_ = 0;
};

}  // namespace soak
