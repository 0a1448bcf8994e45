#include "host/account_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/account_name.h"
#include "host/private_file.h"
#include "store/data_file.h"

namespace host {

namespace {

// Far beyond any real number of accounts; a file larger than this is not read.
constexpr std::streamoff kMaxFileSize = 16 << 20;

// The whole file; nullopt when it exists but cannot be read whole, so that a rewrite
// never drops accounts it could not see.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) return std::string();
    return std::nullopt;
  }
  file.seekg(0, std::ios::end);
  if (file.tellg() > kMaxFileSize) return std::nullopt;
  file.seekg(0);
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}

// Serialises writers of other host processes on the same game directory, with the
// store's bounded lock wait.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : file_(path + ".LCK", "") {
    try {
      file_.OpenOrMake();
      file_.Lock(0, 1);
      held_ = true;
    } catch (const std::exception& e) {
      why_ = e.what();
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return held_; }
  const std::string& why() const { return why_; }

 private:
  store::DataFile file_;  // closing it lets go of the lock
  bool held_ = false;
  std::string why_;
};

}  // namespace

bool AccountFile::Find(std::string_view name, Found& found) {
  const std::string key = AccountKey(name);
  std::istringstream lines(ReadWhole(path_).value_or(std::string()));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (AccountKey(std::string_view(line).substr(0, colon)) != key) continue;
    found.entry = Entry{line.substr(0, colon), line.substr(colon + 1)};
    found.number = number;
    return true;
  }
  return false;
}

bool AccountFile::Verify(std::string& name, std::string_view password, int& number) {
  Found found;
  if (!Find(name, found)) {
    hasher_.VerifyNothing(password);
    return false;
  }
  if (!hasher_.Verify(found.entry.hash, password)) return false;
  name = found.entry.name;
  number = found.number;
  return true;
}

bool AccountFile::Exists(std::string_view name) {
  Found found;
  return Find(name, found);
}

AccountFile::AddResult AccountFile::Add(std::string_view name, std::string_view password, std::string& error,
                                        int& number) {
  if (const std::string problem = AccountNameProblem(name); !problem.empty()) {
    error = problem;
    return AddResult::kFailed;
  }
  // Hashed before the file is locked: the hash takes a while, the rewrite does not.
  const std::optional<std::string> hash = hasher_.Hash(password);
  if (!hash) {
    error = "the password could not be hashed";
    return AddResult::kFailed;
  }
  const std::lock_guard<std::mutex> guard(writing_);
  const FileLock lock(path_);
  if (!lock.held()) {
    error = lock.why();
    return AddResult::kFailed;
  }
  if (Exists(name)) return AddResult::kTaken;
  const std::optional<std::string> old = ReadWhole(path_);
  if (!old) {
    error = path_ + " cannot be read whole";
    return AddResult::kFailed;
  }
  std::string text = *old;
  if (!text.empty() && text.back() != '\n') text += '\n';
  number = 1;
  for (const char c : text) number += c == '\n' ? 1 : 0;
  text += std::string(name) + ":" + *hash + "\n";
  if (!WriteFileAtomically(path_, text, error)) return AddResult::kFailed;
  return AddResult::kAdded;
}

}  // namespace host
