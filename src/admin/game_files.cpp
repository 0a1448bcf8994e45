/*
 * Judges a game directory by file sizes alone, without opening a file. A fixed table gives the
 * size of each data file, the inspection compares the disk with it and records a fault text per
 * file, and the refusal test turns those results into one message for the caller.
 */
#include "admin/game_files.h"

#include <sys/stat.h>

#include "store/records.h"
#include "store/store_files.h"

namespace admin {

const std::vector<DataFileLayout>& DataFiles() {
  using namespace store;
  // Static, because each FileState keeps a pointer into this table and must be able to outlive the
  // call.
  static const std::vector<DataFileLayout> files = {
      {"SECTORS.VTL", SectorRecord::kEncodedSize, kSectorRecords, false},
      {"SECMOD.VTL", kSecmodSize, 1, false},
      {"USERS.VTL", PlayerRecord::kEncodedSize, kPlayerRecords, false},
      {"USERSEC.VTL", kUsersecSize, 1, false},
      {"DRONE.VTL", DroneRecord::kEncodedSize, kSectorRecords, false},
      {"COLVAL.VTL", ColonyValueRecord::kEncodedSize, kSectorRecords, false},
      {"COLONY.VTL", ColonyRecord::kEncodedSize, kSectorRecords, false},
      {"USERNEWS.VTL", PlayerNewsRecord::kEncodedSize, 1, true},
      {"NODES.VTL", kNodeRecordSize, kNodeRecords, false},
  };
  return files;
}

std::string PathIn(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::vector<FileState> InspectDataFiles(const std::string& directory) {
  std::vector<FileState> states;
  for (const DataFileLayout& layout : DataFiles()) {
    FileState state;
    state.layout = &layout;
    struct stat info {};
    // A directory or device under a data file's name counts as missing too. stat follows symbolic
    // links, so a link to a regular file is accepted.
    if (::stat(PathIn(directory, layout.name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      state.fault = "is missing";
      states.push_back(state);
      continue;
    }
    state.exists = true;
    state.size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t expected = layout.recordSize * layout.records;
    const std::string holds = "holds " + std::to_string(state.size) + " bytes";
    // With 100-byte records and a minimum of one, 300 bytes pass, 250 fail on the remainder, and
    // an empty file fails on the minimum.
    if (layout.appended) {
      if (state.size < expected || state.size % layout.recordSize != 0)
        state.fault = holds + ", not a whole number of " + std::to_string(layout.recordSize) +
                      "-byte records (at least one)";
    } else if (state.size != expected) {
      state.fault = holds + " instead of " + std::to_string(expected);
    }
    states.push_back(state);
  }
  return states;
}

std::optional<std::string> RefuseDirectory(const std::string& directory, bool needWholeFiles) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return directory + " is not a directory";
  if (::stat(PathIn(directory, "GAME.CTL").c_str(), &info) != 0)
    return directory + " is not a game directory: it has no GAME.CTL";
  const std::vector<FileState> states = InspectDataFiles(directory);
  // One existing data file is enough to count as a galaxy, even if its size is wrong; the stricter
  // test below applies on request.
  bool any = false;
  for (const FileState& state : states) any = any || state.exists;
  if (!any)
    return directory + " has no galaxy yet: start the game there once to create its data files";
  // Stops at the first fault in table order, so the message names one file even when several are
  // damaged.
  if (needWholeFiles) {
    for (const FileState& state : states)
      if (!state.fault.empty())
        return std::string(state.layout->name) + " " + state.fault +
               "; `vantrel-admin check` lists what is wrong";
  }
  return std::nullopt;
}

}  // namespace admin
