#pragma once
// String and file helpers every dialogue uses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace doorkit {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Lower-cased; when longer than two characters, the first character and every one
// after a blank , - . : ; or _ upper-cased.
std::string ProperName(std::string_view text);
std::string IntToText(std::int16_t n);
std::string WordToText(std::uint16_t n);
// The number a typed line stands for: leading blanks, optional sign, decimal digits or
// "$" and hex digits, formed in 32 bits; anything else, or more than 31 bits, is 0.
std::int32_t ParseNumber(std::string_view text);
// The same number, or nothing when the text is not one (ParseNumber's 0 for it).
std::optional<std::int32_t> TryParseNumber(std::string_view text);
// `text` followed by `fill` up to `width` characters; longer text is kept whole.
std::string FillRight(std::string_view text, std::size_t width, char fill = ' ');
// `text` with blanks in front up to `width` characters; longer text is kept whole.
std::string RightAligned(std::string_view text, std::size_t width);
bool FileExists(const std::string& name);
// Deletes the file; a failure is a FatalFileError.
void EraseFile(const std::string& name);

}  // namespace doorkit
