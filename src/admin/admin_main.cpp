// vantrel-admin: the sysop's tool for a game directory.
#include <iostream>
#include <string>
#include <vector>

#include "admin/admin_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return admin::RunAdmin(args, std::cout, std::cerr, std::cin);
}
