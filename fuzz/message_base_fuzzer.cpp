// Feeds arbitrary bytes to both message readers: as an own-format index record with
// its text, and as a FidoNet stored message. What they read must stay within the
// message's limits and survive being written and read again.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "comms/message_base_coding.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckLimits(const comms::MessageRecord& m, std::size_t lineLength) {
  Check(m.lineCount >= 0 && m.lineCount <= comms::kMessageLines);
  for (int i = 0; i < m.lineCount; ++i) Check(m.lines[static_cast<std::size_t>(i)].size() <= lineLength);
  Check(m.from.size() <= 36 && m.to.size() <= 36 && m.subject.size() <= 72 && m.date.size() <= 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);

  std::array<std::uint8_t, comms::kIndexRecordSize> record{};
  std::copy_n(bytes.begin(), std::min(size, record.size()), record.begin());
  comms::MessageRecord own;
  comms::DecodeIndexRecord(record, own);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  comms::DecodeOwnText(text.substr(std::min(size, record.size())), own);
  CheckLimits(own, comms::kMessageLineLength);
  comms::MessageRecord again;
  comms::DecodeOwnText(comms::EncodeOwnText(own), again);
  Check(again.lineCount <= own.lineCount);

  comms::MessageRecord fido;
  if (comms::DecodeFidoHeader(bytes, fido)) comms::DecodeFidoText(bytes, fido);
  CheckLimits(fido, 79);
  const auto file = comms::EncodeFidoMessage(fido, fido.attributes);
  Check(file.size() >= comms::kFidoHeaderSize + 1 && file.back() == 0);
  comms::MessageRecord reread;
  Check(comms::DecodeFidoHeader(file, reread));
  comms::DecodeFidoText(file, reread);
  CheckLimits(reread, 79);
  return 0;
}
