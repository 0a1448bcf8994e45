#pragma once
// The game's code page 437 text as the web pages and their JSON carry it: UTF-8, with
// control characters shown as the dots the game shows.
#include <string>
#include <string_view>

namespace host {

// Escaped for HTML text and attribute values.
void AppendHtml(std::string& out, std::string_view cp437);
std::string Html(std::string_view cp437);
// As a JSON string, quotes included.
void AppendJson(std::string& out, std::string_view cp437);

}  // namespace host
