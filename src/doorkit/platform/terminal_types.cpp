// Whether the system's terminal database knows a terminal type. Kept apart from the
// console because term.h defines macros (lines, columns) that clash with plain names.
#include <unistd.h>

#include <string>
#include <vector>

#include <curses.h>
#include <term.h>

#include "doorkit/platform/system_devices.h"

namespace doorkit {

bool TerminalTypeKnown(const std::string& name) {
  if (name.empty()) return false;
  std::vector<char> type(name.begin(), name.end());
  type.push_back('\0');
  // Asked of setupterm rather than found out by a failing newterm, which leaks.
  int error = 0;
  if (setupterm(type.data(), STDOUT_FILENO, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace doorkit
