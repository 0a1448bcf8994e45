#include "host/line_editor.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Feeds `typed` line by line; the lines read and all that was echoed.
std::pair<std::vector<std::string>, std::string> Type(const std::string& typed, std::size_t max, bool secret) {
  LineEditor editor;
  editor.Start(max, secret);
  std::vector<std::string> lines;
  std::string echo;
  for (const char c : typed) {
    if (!editor.Feed(c, echo)) continue;
    lines.push_back(editor.line());
    editor.Start(max, secret);
  }
  return {lines, echo};
}

TEST(LineEditor, LinesAsTerminalsSendThem) {
  struct Case {
    std::string typed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"alma\r\nbert\r\n", {"alma", "bert"}},                   // telnet CR LF
      {std::string("alma\r\0bert\r", 11), {"alma", "bert"}},     // telnet CR NUL
      {"alma\nbert\n", {"alma", "bert"}},                       // LF only
      {"alma\r\r", {"alma", ""}},                               // an empty second line
      {"almx\bA\x7f" "a\r", {"alma"}},                          // Backspace and Delete
      {"\b\bal\x1b[Dma\x1bOA\r", {"alma"}},                     // arrows skipped
      {"al\x01\x03ma\r", {"alma"}},                             // control bytes
      {"J\xc3\xbcrgen\r", {"J\xc3\xbcrge"}},                      // UTF-8 kept, not dropped
      {"J\xc3\xbc\bu\r", {"Ju"}},                                // Backspace takes the letter
      {"abcdefghij\r", {"abcdef"}},                             // cut at the limit
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, Type(c.typed, 6, false).first) << c.typed;
}

TEST(LineEditor, EchoShowsTheLineOrStars) {
  EXPECT_EQ("alx\b \ba\r\n", Type("alx\ba\r", 10, false).second);
  EXPECT_EQ("****\r\n", Type("pass\r", 10, true).second);
  EXPECT_EQ("pass", Type("pass\r", 10, true).first.at(0));
}

}  // namespace
}  // namespace host
