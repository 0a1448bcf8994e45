// reset and init: whole game directories rather than records.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "admin/command_helpers.h"
#include "admin/game_files.h"
#include "store/file_owner.h"
#include "store/node_lock.h"
#include "store/records.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

// The shipped data: --data, else share/vantrel beside the installed program, else
// where `make install` put it.
fs::path DataFolder(const Context& c) {
  if (auto data = c.line.Option("data")) return *data;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two levels up from the program: /opt/vantrel/bin/vantrel-admin gives
    // /opt/vantrel/share/vantrel. The folder counts only if it holds GAME.CTL; otherwise the path
    // built into the program is used.
    const fs::path beside = self.parent_path().parent_path() / "share" / "vantrel";
    if (fs::exists(beside / "GAME.CTL", error)) return beside;
  }
  return VANTREL_DATA_DIR;
}

}  // namespace

// Checks, asks, takes the locks and only then moves. Each refusal comes before the target folder
// is made, so none of them leaves a file moved.
int ResetCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("reset takes no arguments (but --yes)");
  // Passing false lets a game with missing or cut data files be reset too.
  if (auto refusal = RefuseDirectory(c.directory(), false)) return c.Refuse(*refusal);
  // A first look, so that the sysop is not asked in vain. A node can still start while the
  // question waits for its answer, which is why the locks come after it.
  for (int n = 1; n <= store::kMaxNodes; ++n)
    if (store::NodeIsRunning(c.directory(), n))
      return c.Refuse("node " + std::to_string(n) + " is running; reset when every node has stopped");
  if (store::DailyRunIsRunning(c.directory()))
    return c.Refuse("the daily run (/M) is running; reset when it has finished");
  const fs::path directory = c.directory();
  const std::string folder = LocalTimeText("reset-%Y-%m-%d-%H%M%S");
  fs::path target = directory / folder;
  // If the name is taken, as by a reset in the same second, -2 is appended, then -3.
  for (int k = 2; fs::exists(target); ++k) target = directory / (folder + "-" + std::to_string(k));
  if (!c.Confirm("Move every *.VTL file of " + directory.string() + " to " + target.string() +
                 ", so that the next start creates a new galaxy?"))
    return c.Refuse("nothing moved");
  // Holding every node's lock and the daily run's keeps them from starting while the
  // files move.
  std::vector<store::NodeLock> locks;
  // The locks stay in the vector until the function returns, because a NodeLock lets go when it is
  // destroyed.
  for (int n = 1; n <= store::kMaxNodes; ++n) {
    auto lock = store::NodeLock::Acquire(c.directory(), n);
    if (!lock) return c.Refuse("node " + std::to_string(n) + " started meanwhile; nothing moved");
    locks.push_back(std::move(*lock));
  }
  auto dailyRun = store::AcquireDailyRunLock(c.directory());
  if (!dailyRun) return c.Refuse("the daily run (/M) started meanwhile; nothing moved");
  fs::create_directory(target);
  store::GiveToDirectoryOwner(directory.string(), target.string());
  int moved = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // The new folder and those of earlier resets are not regular files, so they stay put, as does
    // GAME.CTL. The ending is compared case-sensitively.
    if (!entry.is_regular_file() || !name.ends_with(".VTL")) continue;
    fs::rename(entry.path(), target / name);
    ++moved;
  }
  c.out << "Moved " << moved << " file(s) to " << target.string()
        << ". The game creates a new galaxy at its next start.\n";
  return kOk;
}

// Fills the directory given as its argument, not the context's directory. A second run copies only
// what is absent and so keeps an edited GAME.CTL.
int InitCommand(const Context& c) {
  if (c.line.words.size() != 1) return c.Usage("init DIR [--data FOLDER]");
  const fs::path directory = c.line.words[0];
  const fs::path data = DataFolder(c);
  std::error_code error;
  // Tested before the directory is made, so a wrong --data leaves no empty directory behind.
  if (!fs::exists(data / "GAME.CTL", error))
    return c.Refuse("no shipped data files in " + data.string() + " (give the folder with --data)");
  fs::create_directories(directory, error);
  if (error) return c.Refuse("cannot make " + directory.string() + ": " + error.message());
  int copied = 0;
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = directory / entry.path().filename();
    if (fs::exists(target)) {
      ++kept;
      continue;
    }
    fs::copy_file(entry.path(), target);
    // copy_file carries over the source's mode, so a file shipped as 0444 would arrive read-only;
    // adding the owner's bits makes it 0644, which the sysop can edit.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    ++copied;
  }
  c.out << "Game directory " << directory.string() << ": " << copied << " file(s) copied from "
        << data.string() << ", " << kept << " kept as they were.\n";
  if (copied > 0)
    c.out << "Edit GAME.CTL there, then start the game in that directory: the first start "
             "creates the galaxy.\n";
  return kOk;
}

}  // namespace admin
