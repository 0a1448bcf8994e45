/*
 * Gives the subcommands their shared entry checks, the settings of a game, and small helpers for
 * number arguments and the time. A check that fails writes its own message to the context's err
 * and returns nullopt or false, so the caller has only to leave with its exit code. Both directory
 * checks demand whole data files.
 */
#include "admin/command_helpers.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "admin/display_text.h"
#include "admin/game_files.h"
#include "doorkit/door.h"
#include "doorkit/platform/system_devices.h"
#include "doorkit/sysop_terminal.h"

namespace admin {

std::optional<Snapshot> OpenSnapshot(const Context& c) {
  if (auto refusal = RefuseDirectory(c.directory(), true)) {
    c.Refuse(*refusal);
    return std::nullopt;
  }
  return LoadSnapshot(c.directory());
}

bool MayChange(const Context& c) {
  if (auto refusal = RefuseDirectory(c.directory(), true)) {
    c.Refuse(*refusal);
    return false;
  }
  return true;
}

store::GameConfig ReadGameConfigOf(const std::string& directory) {
  // The door is handed pointers to the clock and the terminal, so both are declared before it and
  // outlive it.
  doorkit::SystemClock clock;
  doorkit::HeadlessTerminal terminal;
  doorkit::Door door(doorkit::DoorDevices{&clock, &terminal, nullptr, nullptr});
  doorkit::CallerInfo local;
  local.localMode = true;
  door.SetCaller(local);
  return store::ReadGameConfig(door, PathIn(directory, "GAME.CTL"), "GAME.CTL", directory);
}

std::optional<int> NumberArgument(const Context& c, std::size_t index, const char* what,
                                  int first, int last) {
  if (index >= c.line.words.size()) {
    c.Usage(std::string("which ") + what + "? (" + std::to_string(first) + " to " +
            std::to_string(last) + ")");
    return std::nullopt;
  }
  const auto value = ParseComp(c.line.words[index]);
  // The range is tested on the parsed value before the cast, so a number too large for int is
  // refused, not wrapped. With a range of 1 to 8, both 9 and x get this message.
  if (!value || *value < first || *value > last) {
    c.Usage(std::string(what) + " must be a number from " + std::to_string(first) + " to " +
            std::to_string(last) + ", not " + c.line.words[index]);
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream text;
  text << std::put_time(&local, format);
  return text.str();
}

}  // namespace admin
