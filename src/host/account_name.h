#pragma once
// What a host account may be called. The name becomes the caller's real name and alias
// in the drop file, so it follows the game's rules for an alias: at most 25 characters,
// not blank; and since the game compares names in upper case, so do accounts.
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kMaxAccountName = 25;

// Empty when `name` may be an account's name (of at most `maxLength` characters),
// else the reason it may not.
std::string AccountNameProblem(std::string_view name, std::size_t maxLength = kMaxAccountName);
// The form names are compared and stored in: upper case.
std::string AccountKey(std::string_view name);

}  // namespace host
