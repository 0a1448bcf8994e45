#pragma once
// The tool's one way to change a game: a Store opened on the directory as an extra,
// numberless node, so every change is a record transaction and every sector change
// reaches all eight nodes.
#include <string>

#include "doorkit/door.h"
#include "doorkit/platform/system_devices.h"
#include "doorkit/sysop_terminal.h"
#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"

namespace admin {

class Editor {
 public:
  // The directory must have passed RefuseDirectory with whole files, so opening
  // creates nothing. Throws doorkit::FatalFileError, or ProgramEnd for a bad GAME.CTL.
  explicit Editor(const std::string& directory);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  store::Store& store() { return store_; }
  const store::GameConfig& config() const { return config_; }
  // One line of the public news log, as the game writes it: "<Alias> <event>",
  // indented by four blanks.
  void LogNews(const std::string& aliasCp437, const std::string& event);

 private:
  std::string directory_;
  doorkit::SystemClock clock_;
  doorkit::HeadlessTerminal terminal_;
  doorkit::Door door_;
  store::GameConfig config_;
  store::Random random_;
  store::Store store_;
};

}  // namespace admin
