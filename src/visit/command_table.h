#pragma once
// A menu's commands as one table: what the caller types, the command's line on the help
// screen and what it runs, so the help a menu shows and what it does stay together.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace doorkit {
class Door;
}

namespace visit {

// Args are what the menu works on (the game, a sector, a drone, a message).
template <class... Args>
struct MenuCommand {
  std::string_view key;               // the whole answer, upper-case
  std::string_view help;              // its help line; "" for none
  void (*run)(Args...) = nullptr;     // nullptr: nothing to run
  bool leaves = false;                // the menu ends after it
  bool (*listed)(Args...) = nullptr;  // its help line only while this holds
};

// The entry for `answer`; nullptr when the menu has none.
template <std::size_t N, class... Args>
const MenuCommand<Args...>* FindCommand(const std::array<MenuCommand<Args...>, N>& table,
                                        std::string_view answer) {
  for (const MenuCommand<Args...>& command : table)
    if (command.key == answer) return &command;
  return nullptr;
}

// Whether `answer` ends the menu, for a menu that checks something between the answer and
// its command.
template <std::size_t N, class... Args>
bool Leaves(const std::array<MenuCommand<Args...>, N>& table, std::string_view answer) {
  const MenuCommand<Args...>* command = FindCommand(table, answer);
  return command != nullptr && command->leaves;
}

// The entry for `answer` is run; false when the answer leaves the menu.
template <std::size_t N, class... Args>
bool RunCommand(const std::array<MenuCommand<Args...>, N>& table, std::string_view answer,
                std::type_identity_t<Args>... args) {
  const MenuCommand<Args...>* command = FindCommand(table, answer);
  if (command == nullptr) return true;
  if (command->run != nullptr) command->run(args...);
  return !command->leaves;
}

// The help lines listed now, in the table's order.
template <std::size_t N, class... Args>
std::vector<std::string_view> HelpLines(const std::array<MenuCommand<Args...>, N>& table,
                                        std::type_identity_t<Args>... args) {
  std::vector<std::string_view> lines;
  for (const MenuCommand<Args...>& command : table)
    if (!command.help.empty() && (command.listed == nullptr || command.listed(args...)))
      lines.push_back(command.help);
  return lines;
}

// One line each, in the colour set.
void WriteLines(doorkit::Door& door, std::span<const std::string_view> lines);
// "<Help>", an empty line and the lines, in white; the default colour after.
void ShowHelpScreen(doorkit::Door& door, std::span<const std::string_view> lines);

}  // namespace visit
