// Types arbitrary bytes at a door and reads keys and lines until the script runs out:
// the escape-sequence decoder, CTRL-N playback and the line and field editors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "doorkit/program_end.h"
#include "testing/fakes.h"
#include "testing/test_door.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::TestDoor t;
  t.door.SetMacro("M\r5\r\x1b[A");
  t.Type(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    for (;;) {
      switch (data[0] % 3) {
        case 0: t.door.ReadKey(); break;
        case 1: t.door.ReadLine(); break;
        default: t.door.InputField(data[0] % 80, true); break;
      }
    }
  } catch (const harness::InputExhausted&) {
  } catch (const doorkit::ProgramEnd&) {
  }
  return 0;
}
