/*
 * Talks a caller through name and password, or through making an account, and hands back one
 * LoginResult. Typing "new" passes control from LogIn to Register for good: wrong tries are not
 * carried over and the login is not resumed. An Ask without a value, or a Say or Pause whose false
 * result is checked, ends the dialogue with Gone(). The note hook is called without a check and
 * must be set, while the other three may be empty.
 */
#include "host/login_dialogue.h"

#include "host/account_file.h"
#include "host/account_name.h"
#include "host/game_names.h"
#include "host/host_log.h"

namespace host {

namespace {

// Longer than any name, so a long one is refused rather than cut.
constexpr std::size_t kTypedNameLength = 40;

// The defaults are kGone, an empty name and number 0. A refused or failed registration ends this
// way too, not just a lost caller.
LoginResult Gone() { return LoginResult{}; }

bool NameTakenInAnyGame(const std::vector<std::string>& gameDirectories, const std::string& name) {
  for (const std::string& directory : gameDirectories)
    if (NameTakenInGame(directory, name)) return true;
  return false;
}

std::optional<std::string> ChooseName(CallerIo& io, AccountFile& accounts,
                                      const std::vector<std::string>& gameDirectories) {
  // A malformed name and a taken one both use up a try. After the third, the nullopt looks to
  // Register just like a caller who went.
  for (int tries = 0; tries < kMaxLoginTries; ++tries) {
    const std::optional<std::string> name = io.Ask("Name to play under (1 to 25 characters): ", kTypedNameLength, false);
    if (!name) return std::nullopt;
    if (const std::string problem = AccountNameProblem(*name); !problem.empty()) {
      if (!io.Say(problem + "\n")) return std::nullopt;
      continue;
    }
    if (accounts.Exists(*name) || NameTakenInAnyGame(gameDirectories, *name)) {
      if (!io.Say("That name is taken.\n")) return std::nullopt;
      continue;
    }
    return name;
  }
  return std::nullopt;
}

std::optional<std::string> ChoosePassword(CallerIo& io) {
  for (int tries = 0; tries < kMaxLoginTries; ++tries) {
    const std::optional<std::string> first = io.Ask("Password (6 to 72 characters): ", kMaxPassword, true);
    if (!first) return std::nullopt;
    if (first->size() < kMinPassword) {
      if (!io.Say("That password is too short.\n")) return std::nullopt;
      continue;
    }
    const std::optional<std::string> again = io.Ask("The same password again: ", kMaxPassword, true);
    if (!again) return std::nullopt;
    // A short password and a mismatch cost one try alike, and both start again from the first
    // entry.
    if (*again == *first) return first;
    if (!io.Say("The two passwords differ.\n")) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

LoginResult LogIn(CallerIo& io, AccountFile& accounts, const std::vector<std::string>& gameDirectories,
                  const LoginHooks& hooks) {
  if (!io.Say("\nWelcome to Vantrel II.\nLog in with your name and password, or type \"new\" to make an account.\n\n"))
    return Gone();
  for (int failures = 0;;) {
    std::optional<std::string> name = io.Ask("Name: ", kTypedNameLength, false);
    if (!name) return Gone();
    // An empty name is asked for again without counting as a wrong try.
    if (name->empty()) continue;
    if (AccountKey(*name) == "NEW") return Register(io, accounts, gameDirectories, hooks);
    const std::optional<std::string> password = io.Ask("Password: ", kMaxPassword, true);
    if (!password) return Gone();
    int number = 0;
    if (accounts.Verify(*name, *password, number)) return LoginResult{LoginResult::Kind::kLoggedIn, *name, number};
    hooks.note("wrong password for " + QuotedName(*name));
    if (hooks.wrongPassword) hooks.wrongPassword();
    if (!io.Say("Wrong name or password.\n")) return Gone();
    if (++failures >= kMaxLoginTries) {
      io.Say("Too many wrong tries. Goodbye.\n");
      return LoginResult{LoginResult::Kind::kTooManyTries, {}, 0};
    }
    // The failure is already counted here: the first waits 1000 << 0 = 1000 ms, the second 1000 <<
    // 1 = 2000 ms, and the third has returned above without a wait.
    if (!io.Pause(kFirstFailureDelayMs << (failures - 1))) return Gone();
  }
}

LoginResult Register(CallerIo& io, AccountFile& accounts, const std::vector<std::string>& gameDirectories,
                     const LoginHooks& hooks) {
  if (hooks.registrationRefusal) {
    if (const std::string refusal = hooks.registrationRefusal(); !refusal.empty()) {
      io.Say(refusal + "\n");
      hooks.note("no account made: " + refusal);
      return Gone();
    }
  }
  if (!io.Say("\nA new account. Your name here is your name in the game.\n")) return Gone();
  const std::optional<std::string> name = ChooseName(io, accounts, gameDirectories);
  if (!name) return Gone();
  const std::optional<std::string> password = ChoosePassword(io);
  if (!password) return Gone();
  std::string error;
  int number = 0;
  // Another caller can take the name while this one types his password, so Add's answer decides,
  // not the earlier check in ChooseName.
  switch (accounts.Add(*name, *password, error, number)) {
    case AccountFile::AddResult::kAdded:
      break;
    case AccountFile::AddResult::kTaken:
      io.Say("Someone took that name a moment ago. Please call again.\n");
      return Gone();
    case AccountFile::AddResult::kFailed:
      hooks.note("account not saved: " + error);
      io.Say("The account could not be saved. Please call again later.\n");
      return Gone();
  }
  if (hooks.registered) hooks.registered();
  // The account is stored by now, so the result stays kRegistered even if this line does not reach
  // the caller.
  io.Say("Account made. Welcome aboard, " + *name + "!\n");
  return LoginResult{LoginResult::Kind::kRegistered, *name, number};
}

}  // namespace host
