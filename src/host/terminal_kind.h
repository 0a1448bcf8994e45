#pragma once
// What a terminal type name says about the caller's screen: BBS terminals want the
// PC's code page 437, today's Unix terminals want UTF-8.
#include <string_view>

namespace host {

struct TerminalKind {
  bool utf8 = false;
  bool ansi = true;
};

TerminalKind KindOfTerminal(std::string_view type);

}  // namespace host
