#pragma once
// The sysop's own monitor and keyboard: draws the local screen and reads local keys.
#include <string>
#include <string_view>
#include <vector>

namespace doorkit {

class LocalScreen;

class SysopTerminal {
 public:
  virtual ~SysopTerminal() = default;
  SysopTerminal() = default;
  SysopTerminal(const SysopTerminal&) = delete;
  SysopTerminal& operator=(const SysopTerminal&) = delete;

  // Brings the sysop's view up to date with the screen; called when the program waits.
  virtual void Draw(const LocalScreen& screen) = 0;
  // One local key byte, or -1 when none is waiting. An extended key (arrows, F-keys,
  // ALT-letters) comes as 0 followed by its PC scan code on the next call.
  virtual int ReadKey() = 0;
  // Sounds the bell on the sysop's console.
  virtual void Bell() = 0;
  // Readable when a local key may be waiting; -1 when there is no keyboard. Keys the
  // terminal has already taken from the device do not show here, so read until -1
  // before waiting on it.
  virtual int WaitHandle() const { return -1; }
  // Hands the terminal to a child program (the sysop shell) and takes it back.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Runs the sysop's shell on this console and returns when the sysop leaves it; false
  // when there is no console to run it on.
  virtual bool RunShell() { return false; }
  // False when no sysop can type here: no terminal, or one that has hung up.
  virtual bool HasKeyboard() const { return true; }
  // A line for the sysop that must outlive the console (a stop, a bad setting): it goes
  // to standard error, once the console has given the terminal back.
  virtual void Notice(std::string_view line) { notices_.emplace_back(line); }
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  std::vector<std::string> notices_;
};

// A console with no monitor and no keyboard: headless runs.
class HeadlessTerminal final : public SysopTerminal {
 public:
  void Draw(const LocalScreen&) override {}
  int ReadKey() override { return -1; }
  void Bell() override {}
  bool HasKeyboard() const override { return false; }
};

}  // namespace doorkit
