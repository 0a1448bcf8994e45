#pragma once
// The game's code page 437 text as the web pages and their JSON carry it: UTF-8, with
// control characters shown as the dots the game shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Escaped for HTML text and attribute values.
void AppendHtml(std::string& out, std::string_view cp437);
std::string Html(std::string_view cp437);
// As a JSON string, quotes included.
void AppendJson(std::string& out, std::string_view cp437);

// A data file read whole, opened read-only; empty when it is missing, unreadable or
// larger than any file of the game.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
// At most `length` bytes from `offset`, fewer where the file ends; empty when it cannot
// be read.
std::vector<std::uint8_t> ReadFilePart(const std::string& path, std::uint64_t offset, std::size_t length);

}  // namespace host
