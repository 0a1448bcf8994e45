/*
 * Finds, clears and signals the nodes of a game directory from outside the door. Lookups trust a
 * node's lock over its record, since a record can outlive its door. Clearing goes through the
 * store and its journals, while signalling finds the lock's holder by walking /proc.
 */
#include "host/node_records.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "doorkit/platform/system_devices.h"
#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/game_snapshot.h"
#include "store/journal.h"
#include "store/node_lock.h"
#include "store/records.h"
#include "store/store.h"

namespace host {

namespace {

constexpr std::size_t kNodeRecordSize = 80;
// Record 0 is never looked at, so nine records give nodes 1 to 8.
constexpr int kNodeRecords = 9;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<pid_t> Processes() {
  std::vector<pid_t> pids;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return pids;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    // The whole entry name must be a number: "123" is kept, while "self" has no digits and "12a"
    // stops early at the "a".
    if (end != entry->d_name && *end == '\0' && pid > 0) pids.push_back(static_cast<pid_t>(pid));
  }
  closedir(proc);
  return pids;
}

// Whether descriptor `fd` of process `pid` holds a lock (its fdinfo lists one).
bool HoldsLock(pid_t pid, const std::string& fd) {
  // If the process or descriptor has gone meanwhile, the stream does not open, no line is read and
  // the answer is false.
  std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd);
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("lock:", 0) == 0) return true;
  return false;
}

}  // namespace

int NodeOfPlayer(const std::string& directory, const std::string& key) {
  const store::Snapshot game =
      store::LoadSnapshot(directory, {store::kSnapshotNodes | store::kSnapshotPlayers, true});
  for (int node = 1; node < kNodeRecords; ++node) {
    const store::NodeEntry& entry = game.nodes[static_cast<std::size_t>(node)];
    // The player number comes from a file, so its range is checked before it indexes the players
    // below.
    if (!entry.active || entry.player < 1 || entry.player > store::kPlayerCount) continue;
    if (!store::NodeIsRunning(directory, node)) continue;
    const store::PlayerRecord& rec = game.players[static_cast<std::size_t>(entry.player)];
    if (rec.inUse == 1 && Trimmed(rec.bbsName.str()) == key) return node;
  }
  return 0;
}

bool ClearNodeRecord(const std::string& directory, int node) {
  if (node < 1 || node >= kNodeRecords) return false;
  try {
    doorkit::SystemClock clock;
    store::Store game(clock, nullptr, directory, node, store::kMaxNodes);
    // What the killed door left half done goes in first, as its next door would put it.
    const store::LockWait wait;
    // This must come before the record is emptied: a journal finished afterwards could write old
    // node data over the zeros.
    store::RollForwardJournals(directory, &wait);
    if (!game.OpenNodeTable()) return true;  // no node table: nothing to clear
    game.UpdateNodeBytes(node, [](std::span<std::uint8_t, kNodeRecordSize> record) {
      std::fill(record.begin(), record.end(), std::uint8_t{0});
    });
    return true;
  } catch (const doorkit::FatalFileError&) {
    return false;
  } catch (const store::FilesBusy&) {
    return false;
  }
}

bool SignalNodeHolder(const std::string& directory, int node, int signal) {
  std::error_code error;
  // The links under /proc/<pid>/fd show resolved absolute paths, so the lock's path is resolved
  // too before the two are compared.
  const std::filesystem::path lockFile =
      std::filesystem::weakly_canonical(store::NodeLockPath(directory, node), error);
  if (error) return false;
  bool signalled = false;
  for (const pid_t pid : Processes()) {
    // The host itself holds the locks of nodes it has claimed and must not signal itself.
    if (pid == getpid()) continue;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
      std::error_code unreadable;
      if (std::filesystem::read_symlink(fd.path(), unreadable) != lockFile || unreadable) continue;
      // Having the lock file open is not enough; the descriptor must also hold a lock.
      if (!HoldsLock(pid, fd.path().filename().string())) continue;
      // kill stands first so that it still runs after an earlier success. One success among
      // several holders makes the result true.
      signalled = kill(pid, signal) == 0 || signalled;
      break;
    }
  }
  return signalled;
}

}  // namespace host
