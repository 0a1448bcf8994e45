#pragma once
// The data files of a game directory, what size each must have, and the test that a
// directory is a game directory at all.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace admin {

struct DataFileLayout {
  const char* name;
  std::uint64_t recordSize;
  std::uint64_t records;  // the exact count, or the minimum for an appended file
  bool appended;          // grows by whole records (USERNEWS.VTL)
};

const std::vector<DataFileLayout>& DataFiles();

// What one data file looks like on disk.
struct FileState {
  const DataFileLayout* layout = nullptr;
  bool exists = false;
  std::uint64_t size = 0;
  // Empty when the size is right, else why not ("is missing", "holds 12 bytes, ...").
  std::string fault;
};

std::vector<FileState> InspectDataFiles(const std::string& directory);

// Why `directory` cannot be worked on, or nullopt when it is a game directory with a
// galaxy. With `needWholeFiles`, a missing or cut data file is a refusal too.
std::optional<std::string> RefuseDirectory(const std::string& directory, bool needWholeFiles);

std::string PathIn(const std::string& directory, const std::string& name);

}  // namespace admin
