// Parses arbitrary bytes as the voice directory of LKTERM.VOC and checks that a result
// comes exactly when the whole directory is there and that the buffer size it gives is
// the largest length's low word.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "doorkit/voice_directory.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto directory = doorkit::ParseVoiceDirectory(bytes);
  Check(directory.has_value() == (size >= doorkit::kVoiceDirectorySize));
  if (!directory) return 0;
  std::uint16_t largest = 0;
  for (const std::uint32_t length : directory->lengths)
    largest = std::max(largest, static_cast<std::uint16_t>(length & 0xFFFF));
  Check(largest == directory->maxVoiceLength);
  return 0;
}
