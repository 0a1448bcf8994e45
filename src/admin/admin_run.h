#pragma once
// The whole tool behind main: parses the command line and runs one subcommand.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace admin {

// `args` without the program name. Returns the exit code; never throws.
int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             std::istream& in);

}  // namespace admin
