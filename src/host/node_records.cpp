#include "host/node_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/node_lock.h"
#include "store/records.h"

namespace host {

namespace {

constexpr std::size_t kNodeRecordSize = 80;
constexpr int kNodeRecords = 9;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ReadAt(int fd, std::size_t offset, std::uint8_t* into, std::size_t size) {
  return pread(fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

std::vector<pid_t> Processes() {
  std::vector<pid_t> pids;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return pids;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (end != entry->d_name && *end == '\0' && pid > 0) pids.push_back(static_cast<pid_t>(pid));
  }
  closedir(proc);
  return pids;
}

// Whether descriptor `fd` of process `pid` holds a lock (its fdinfo lists one).
bool HoldsLock(pid_t pid, const std::string& fd) {
  std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd);
  std::string line;
  while (std::getline(info, line))
    if (line.rfind("lock:", 0) == 0) return true;
  return false;
}

}  // namespace

int NodeOfPlayer(const std::string& directory, const std::string& key) {
  const int nodes = open((directory + "/NODES.VTL").c_str(), O_RDONLY | O_CLOEXEC);
  if (nodes < 0) return 0;
  const int users = open((directory + "/USERS.VTL").c_str(), O_RDONLY | O_CLOEXEC);
  int found = 0;
  for (int node = 1; node < kNodeRecords && users >= 0 && found == 0; ++node) {
    std::array<std::uint8_t, kNodeRecordSize> record{};
    if (!ReadAt(nodes, node * kNodeRecordSize, record.data(), record.size())) break;
    const int player = record[1] | record[2] << 8;
    if (record[0] == 0 || player < 1 || player > store::kPlayerCount) continue;
    if (!store::NodeIsRunning(directory, node)) continue;
    std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> bytes;
    if (!ReadAt(users, static_cast<std::size_t>(player) * bytes.size(), bytes.data(), bytes.size())) continue;
    store::PlayerRecord rec;
    rec.Decode(bytes);
    if (rec.inUse == 1 && Trimmed(rec.bbsName.str()) == key) found = node;
  }
  if (users >= 0) close(users);
  close(nodes);
  return found;
}

bool ClearNodeRecord(const std::string& directory, int node) {
  if (node < 1 || node >= kNodeRecords) return false;
  try {
    const std::string path = directory + "/NODES.VTL";
    store::DataFile file(path, path + ".NEWHOST");
    if (!file.Open()) return true;  // no node table: nothing to clear
    const std::uint64_t offset = static_cast<std::uint64_t>(node) * kNodeRecordSize;
    const store::DataFile::RangeLock lock(file, offset, kNodeRecordSize);
    const std::array<std::uint8_t, kNodeRecordSize> empty{};
    file.Write(offset, empty);
    return true;
  } catch (const doorkit::FatalFileError&) {
    return false;
  }
}

bool SignalNodeHolder(const std::string& directory, int node, int signal) {
  std::error_code error;
  const std::filesystem::path lockFile =
      std::filesystem::weakly_canonical(store::NodeLockPath(directory, node), error);
  if (error) return false;
  bool signalled = false;
  for (const pid_t pid : Processes()) {
    if (pid == getpid()) continue;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
      std::error_code unreadable;
      if (std::filesystem::read_symlink(fd.path(), unreadable) != lockFile || unreadable) continue;
      if (!HoldsLock(pid, fd.path().filename().string())) continue;
      signalled = kill(pid, signal) == 0 || signalled;
      break;
    }
  }
  return signalled;
}

}  // namespace host
