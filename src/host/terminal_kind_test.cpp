/*
 * Runs KindOfTerminal over a table of names that covers capitals, suffixes, an empty name and a
 * terminal without ANSI.
 */
#include "host/terminal_kind.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(TerminalKind, UnixTerminalsGetUtf8AndBbsTerminalsCp437) {
  struct Case {
    const char* type;
    bool utf8;
    bool ansi;
  };
  const Case cases[] = {
      {"xterm", true, true},     {"XTERM-256COLOR", true, true}, {"screen.xterm", true, true},
      {"linux", true, true},     {"vt100", true, true},          {"ansi", false, true},
      {"ANSI-BBS", false, true}, {"syncterm", false, true},      {"", false, true},
      {"dumb", false, false},
  };
  for (const Case& c : cases) {
    const TerminalKind kind = KindOfTerminal(c.type);
    // The type goes into the message because a failing row could not be told from the others.
    EXPECT_EQ(c.utf8, kind.utf8) << c.type;
    EXPECT_EQ(c.ansi, kind.ansi) << c.type;
  }
}

}  // namespace
}  // namespace host
