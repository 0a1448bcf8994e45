#pragma once
// The few file operations the FidoNet area needs beyond the store's data files: a
// directory made on demand, the names in it, a file read whole without write access
// (a tosser may own it), and a new file that never replaces one that is already there.
// Failures are FatalFileErrors naming the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace comms {

void EnsureDirectory(const std::string& directory);
std::vector<std::string> FileNamesIn(const std::string& directory);
// At most `limit` bytes from the start; nullopt when the file does not exist.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                       std::size_t limit);
// Creates `path` with `contents`, complete or not at all; false (and nothing written)
// when the name is taken. A kill at any moment leaves no other file behind for long:
// `pending` (used only where unnamed files cannot be made) is the node's own, and the
// node's next save removes one left over.
bool CreateNewFile(const std::string& path, const std::string& pending,
                   std::span<const std::uint8_t> contents);

}  // namespace comms
