// HOSTUSER.DAT as the host finds it, whatever is in it: the accounts are looked up by
// name in any case.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/account_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int file = memfd_create("hostuser", MFD_CLOEXEC);
  if (file < 0) return 0;
  if (write(file, data, size) == static_cast<ssize_t>(size)) {
    host::AccountFile accounts("/proc/self/fd/" + std::to_string(file));
    accounts.Exists("Alma One");
    const std::string text(reinterpret_cast<const char*>(data), size);
    accounts.Exists(text.substr(0, text.find(':')));
  }
  close(file);
  return 0;
}
