#pragma once
// The host's accounts: one line per account, "name:argon2id string", in a file only
// the host's user may read. It is read afresh for every check, so a sysop's edit counts
// at once, and rewritten whole through a temporary file and a rename.
#include <mutex>
#include <string>
#include <string_view>

#include "host/password_hash.h"

namespace host {

inline constexpr std::size_t kMinPassword = 6;
inline constexpr std::size_t kMaxPassword = 72;

class AccountFile {
 public:
  explicit AccountFile(std::string path) : path_(std::move(path)) {}

  // True when `name` has an account and `password` is its password; `name` is then
  // set to the account's own spelling and `number` to its line (1 = first).
  bool Verify(std::string& name, std::string_view password, int& number);
  bool Exists(std::string_view name);

  enum class AddResult { kAdded, kTaken, kFailed };
  // Adds an account and sets `number` to its line; `error` says why it failed.
  AddResult Add(std::string_view name, std::string_view password, std::string& error, int& number);

 private:
  struct Entry {
    std::string name;
    std::string hash;
  };
  struct Found {
    Entry entry;
    int number = 0;
  };
  bool Find(std::string_view name, Found& found);

  std::string path_;
  std::mutex writing_;
  PasswordHasher hasher_;
};

}  // namespace host
