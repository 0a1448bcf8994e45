#pragma once
// Key, line and field input: the escape-sequence decoder, the Ctrl-N macro and its
// playback, and command stacking with ";".
#include <cstdint>
#include <string>
#include <string_view>

#include "doorkit/door_config.h"

namespace doorkit {

class CallSupervisor;
class Output;

class KeyInput {
 public:
  KeyInput(const DoorConfig& config, Output& output, CallSupervisor& supervision);
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  bool KeyWaiting();
  std::uint8_t ReadKey();
  std::uint8_t ReadTypedKey();
  std::string ReadLine();
  std::int16_t ReadInteger();
  std::uint16_t ReadWord();
  std::string InputField(int maxLength, bool showField);
  // Blocks until a key is waiting or timeoutMs has passed; true when a key is waiting.
  // Ends the call like a key wait when the carrier is gone.
  bool WaitForKey(int timeoutMs);

  // Commands typed ahead, ";" between them; the next line read takes the first.
  std::string TakeStackedCommand();
  void StackCommands(std::string_view commands) { stacked_ = commands; }
  const std::string& StackedCommands() const { return stacked_; }
  void ClearStackedCommands() { stacked_.clear(); }
  // A line typed with ";" is split into stacked commands.
  bool StackingEnabled() const { return stackingEnabled_; }
  void SetStacking(bool on) { stackingEnabled_ = on; }

  // The keys Ctrl-N plays back.
  const std::string& Macro() const { return macro_; }
  void SetMacro(std::string_view macro) { macro_ = macro; }
  bool MacroPlaying() const { return !playback_.empty(); }
  // Records keys until Ctrl-N or 80 keys and returns them.
  std::string RecordMacro();
  void ShowMacro(std::string_view macro);
  // A call starts: nothing stacked, pending or recorded.
  void Reset();
  void ClearMacro();

 private:
  const DoorConfig& config_;
  Output& output_;
  CallSupervisor& supervision_;
  std::string macro_;
  std::string playback_;
  std::uint8_t pendingKey_ = 0;
  std::string stacked_;
  bool stackingEnabled_ = false;
};

}  // namespace doorkit
