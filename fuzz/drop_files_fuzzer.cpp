// Feeds arbitrary bytes to every drop-file reader: as a text file's lines and as a
// PCBoard record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "doorkit/drop_files.h"

// Splits the input into lines once and hands them to each text reader in turn, then tries the
// record readers. All share one config and caller, so a reader also meets whatever the earlier
// ones left there. No result is checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const doorkit::DropLines lines = doorkit::SplitDropLines(bytes);
  doorkit::DoorConfig config;
  doorkit::CallerInfo caller;
  doorkit::ReadDorinfo(lines, lines.empty() ? "" : lines[0], config, caller);
  doorkit::ReadChainTxt(lines, config, caller);
  doorkit::ReadInfoBbs(lines, config, caller);
  doorkit::ReadCallinfoBbs(lines, config, caller);
  doorkit::ReadDoor32Sys(lines, config, caller);
  doorkit::ReadDoorSys(lines, config, caller);
  doorkit::ReadCommandLineDrop(lines, config, caller);
  // Cut or padded with spaces to exactly one record's length.
  std::string record(bytes.substr(0, doorkit::kPcboardRecordSize));
  record.resize(doorkit::kPcboardRecordSize, ' ');
  doorkit::ReadPcboardOld(record, caller);
  doorkit::ReadPcboardNew(record, config, caller);
  // The raw input again, which may be shorter or longer than a record.
  doorkit::ReadPcboardNew(bytes, config, caller);
  return 0;
}
