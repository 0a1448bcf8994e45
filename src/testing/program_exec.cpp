/*
 * Copies the arguments into writable strings, since execv takes non-const pointers, and replaces
 * the current process image with the program at the path.
 */
#include "testing/program_exec.h"

#include <unistd.h>

namespace harness {

void ExecProgram(const char* path, const std::vector<std::string>& args) {
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  std::string name = "vantrel";
  argv.push_back(name.data());
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  execv(path, argv.data());
  // Reached only when execv fails; _exit skips the exit handlers the child inherited from its
  // parent.
  _exit(127);
}

}  // namespace harness
