#pragma once
// A game directory belongs to the game's user. A program run as root (cron, a BBS event,
// the sysop's tool) must not leave files there that the game's user can no longer open,
// so whatever it creates or replaces is handed to the directory's owner and group.
#include <string>

namespace store {

// Gives `path` the owner and group of `directory`. Does nothing unless the program runs
// as root, or when they already match. Returns false only when a chown was needed and
// failed (the file is still usable by this program; the caller may carry on).
bool GiveToDirectoryOwner(const std::string& directory, const std::string& path);
// The same for the directory `path` is in.
bool GiveToDirectoryOwner(const std::string& path);

}  // namespace store
