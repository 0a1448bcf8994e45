// Feeds arbitrary bytes, line by line, to the kit's control-file key reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "doorkit/control_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  doorkit::DoorConfig config;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    doorkit::WordCount(line);
    if (!doorkit::ApplyControlLine(config, line)) break;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return 0;
}
