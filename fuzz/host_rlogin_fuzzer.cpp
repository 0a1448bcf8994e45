// A linking board's opening, as it arrives byte by byte, and the name and galaxy code
// made from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/account_name.h"
#include "host/galaxy.h"
#include "host/rlogin_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t end = 0; end <= bytes.size(); end += 1 + end / 8) {
    host::RloginHello hello;
    std::size_t used = 0;
    if (host::ParseRloginHello(bytes.substr(0, end), hello, used) != host::HelloState::kDone) continue;
    host::XtrnCode(hello.terminal);
    for (const bool passwordFirst : {false, true}) {
      const std::string name = host::RloginCallerName(hello, passwordFirst);
      if (host::AccountNameProblem(name, host::MaxNameBeforeTag("ABC")).empty()) host::TaggedName(name, "ABC");
    }
  }
  return 0;
}
