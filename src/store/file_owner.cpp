/*
 * Hands a file to its directory's owner and group when running with root's effective user ID.
 */
#include "store/file_owner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace store {

bool GiveToDirectoryOwner(const std::string& directory, const std::string& path) {
  if (::geteuid() != 0) return true;
  struct stat dir {};
  struct stat file {};
  // lstat and lchown treat a symbolic link itself, not its target. If either lookup fails, nothing
  // is changed and true is returned.
  if (::stat(directory.c_str(), &dir) != 0 || ::lstat(path.c_str(), &file) != 0) return true;
  if (file.st_uid == dir.st_uid && file.st_gid == dir.st_gid) return true;
  return ::lchown(path.c_str(), dir.st_uid, dir.st_gid) == 0;
}

bool GiveToDirectoryOwner(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return GiveToDirectoryOwner(parent.empty() ? std::string(".") : parent.string(), path);
}

}  // namespace store
