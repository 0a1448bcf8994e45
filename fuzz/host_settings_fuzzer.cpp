// HOST.CTL, line by line, as the host reads it at start and on SIGHUP.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/host_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::HostSettings settings;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string error;
    host::ApplyHostLine(settings, rest.substr(0, end), error);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  host::FindRloginBoard(settings, "127.0.0.1");
  return 0;
}
