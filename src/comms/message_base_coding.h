#pragma once
// The byte layouts of both message formats, without any file access: the own format's
// 195-byte index record and its text stream, and the FidoNet stored message (a 190-byte
// header, the text, one zero byte). Every length read from the bytes is checked against
// the field it came from.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comms/message_base.h"

namespace comms {

inline constexpr std::size_t kIndexRecordSize = 195;
inline constexpr std::size_t kBodyBlockSize = 1024;
inline constexpr std::size_t kFidoHeaderSize = 190;
inline constexpr std::uint16_t kFidoSent = 0x0008;
inline constexpr std::uint16_t kFidoLocal = 0x0100;

// Where a message's text lies in the body file.
struct BodyPlace {
  std::uint32_t offset = 0;
  std::uint16_t length = 0;
};

void EncodeIndexRecord(const MessageRecord& header, BodyPlace body,
                       std::span<std::uint8_t, kIndexRecordSize> out);
// The header fields into `out` (lines untouched); a gap record (no names, no text)
// reads as DELETED.
BodyPlace DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize> in,
                            MessageRecord& out);

// Lines 1..lineCount, each with exactly one carriage return at its end.
std::string EncodeOwnText(const MessageRecord& message);
// Splits at carriage returns: at most 100 lines, a line of only a line feed dropped,
// each cut to 85 characters.
void DecodeOwnText(std::string_view text, MessageRecord& out);

// The whole <n>.msg file. `attributes` are written as given.
std::vector<std::uint8_t> EncodeFidoMessage(const MessageRecord& message,
                                            std::uint16_t attributes);
// The header of a stored message; false (and `out` DELETED) when there are fewer than
// 190 bytes.
bool DecodeFidoHeader(std::span<const std::uint8_t> file, MessageRecord& out);
// Tear, origin, kludge, SEEN-BY, PATH and AREA lines, which readers do not show.
bool IsControlText(std::string_view line);
// The text after the header up to the first zero byte, wrapped at 79 characters. Where
// it holds more lines than a message can, its control lines go first.
void DecodeFidoText(std::span<const std::uint8_t> file, MessageRecord& out);

}  // namespace comms
