#include "host/account_name.h"

#include "doorkit/text_helpers.h"

namespace host {

std::string AccountNameProblem(std::string_view name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return "A name has 1 to " + std::to_string(maxLength) + " characters.";
  // One blank between words: the drop file's name line is split at its first blank
  // and joined again by the game, so other blanks would not come back the same.
  if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string_view::npos)
    return "Use single blanks between words, none at the ends.";
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != ' ' && c != '-' && c != '.' && c != '_' && c != '\'')
      return "Use letters, digits, blanks and - . _ ' only.";
  }
  if (AccountKey(name) == "NEW") return "That name is kept for making accounts.";
  return {};
}

std::string AccountKey(std::string_view name) { return doorkit::UpperCase(name); }

}  // namespace host
