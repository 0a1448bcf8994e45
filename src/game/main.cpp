/*
 * Prints one line with the name and returns 0.
 */
#include <cstdio>

#include "doorkit/program_end.h"

int main() {
  std::puts("Vantrel II");
  return 0;
}
