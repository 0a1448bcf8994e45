/*
 * Wraps the standard library's directory and file calls so that a failure ends in Fail, which
 * throws with the path, the operation and the error number. The functions share no state.
 * EnsureDirectory has to come before listing or creating in a folder that may be missing, while
 * making a new file is left to the store.
 */
#include "comms/message_base_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/file_owner.h"

namespace comms {
namespace fs = std::filesystem;

namespace {
[[noreturn]] void Fail(const std::string& file, const std::string& operation,
                       const std::error_code& error) {
  throw doorkit::FatalFileError(file, operation, error.value());
}
}  // namespace

void EnsureDirectory(const std::string& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return;
  // The folders about to be made, innermost first.
  std::vector<fs::path> made;
  // Must run before create_directories, after which no folder would be missing. For /a/b/c with
  // only /a present, made holds /a/b/c, then /a/b.
  for (fs::path p = fs::absolute(directory, error).lexically_normal(); !p.empty() && !fs::exists(p, error);
       p = p.parent_path()) {
    made.push_back(p);
    // A root is its own parent, so a missing one would otherwise loop forever.
    if (p == p.parent_path()) break;
  }
  fs::create_directories(directory, error);
  if (error) Fail(directory, "create directory", error);
  // Each belongs to whoever owns the folder it was made in.
  for (auto it = made.rbegin(); it != made.rend(); ++it) store::GiveToDirectoryOwner(it->string());
}

std::vector<std::string> FileNamesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) Fail(directory, "search", error);
  // A failed increment turns the iterator into end, so only the check after the loop tells a
  // broken listing from a finished one.
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) Fail(directory, "search", error);
  return names;
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::string& path,
                                                       std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (!fs::exists(path, error) && !error) return std::nullopt;
    Fail(path, "open", std::make_error_code(std::errc::permission_denied));
  }
  std::vector<std::uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  if (in.bad()) Fail(path, "read", std::make_error_code(std::errc::io_error));
  // A file shorter than limit is no error: 10 bytes read with a limit of 100 leave 10.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool CreateNewFile(const std::string& path, const std::string& pending,
                   std::span<const std::uint8_t> contents) {
  // Never over a file a tosser or another node made meanwhile; the message only appears
  // once it is complete.
  return store::PublishNewFile(path, pending, contents);
}

}  // namespace comms
