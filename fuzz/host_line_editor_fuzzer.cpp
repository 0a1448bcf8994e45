// Keys typed at the host's login prompts, with their escape sequences and backspaces.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/line_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  host::LineEditor editor;
  const std::size_t limit = data[0] % 80;
  const bool secret = (data[0] & 0x80) != 0;
  editor.Start(limit, secret);
  std::string echo;
  for (std::size_t i = 1; i < size; ++i) {
    if (!editor.Feed(static_cast<char>(data[i]), echo)) continue;
    if (editor.line().size() > limit) __builtin_trap();
    editor.Start(limit, secret);
  }
  return 0;
}
