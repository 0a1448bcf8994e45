#pragma once
// Logging in to the host, where no BBS vouches for the caller: a name and a password,
// or "new" to make an account. Three wrong tries end the call, each wait longer than
// the last.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/caller_io.h"

namespace host {

class AccountFile;

struct LoginResult {
  enum class Kind { kLoggedIn, kRegistered, kTooManyTries, kGone };
  Kind kind = Kind::kGone;
  std::string name;
  int number = 0;
};

// The first wrong try waits this long, each further one twice as long.
inline constexpr int kFirstFailureDelayMs = 1000;
inline constexpr int kMaxLoginTries = 3;

// Told of every wrong try, for the log.
using LoginNote = std::function<void(std::string_view)>;

struct LoginHooks {
  LoginNote note;
  std::function<void()> wrongPassword;
  // Empty when a new account may be made now, else the line that says why not.
  std::function<std::string()> registrationRefusal;
  std::function<void()> registered;
};

// A new account's name may be no player's in any of `gameDirectories`.
LoginResult LogIn(CallerIo& io, AccountFile& accounts, const std::vector<std::string>& gameDirectories,
                  const LoginHooks& hooks);
// Makes an account (the name's rules are the game's rules for an alias).
LoginResult Register(CallerIo& io, AccountFile& accounts, const std::vector<std::string>& gameDirectories,
                     const LoginHooks& hooks);

}  // namespace host
