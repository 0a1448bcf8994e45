#pragma once
// Replaces a forked child with the program under test, as a BBS starts it.
#include <string>
#include <vector>

namespace harness {

// execv(path) with argv[0] "vantrel" and `args`; exits 127 if it cannot run.
[[noreturn]] void ExecProgram(const char* path, const std::vector<std::string>& args);

}  // namespace harness
