/*
 * Checks which terminal types are tried in place of an unknown one, and whether the system's
 * database recognises a name.
 */
#include <gtest/gtest.h>

#include "doorkit/platform/system_devices.h"

namespace doorkit {
namespace {

TEST(TerminalFallbacks, NearestBasicTypesAfterTheGivenOne) {
  // The given type comes first, followed by simpler relatives and then the basic types.
  EXPECT_EQ((std::vector<std::string>{"xterm-kitty", "xterm-256color", "xterm", "ansi", "vt100"}),
            TerminalFallbacks("xterm-kitty"));
  EXPECT_EQ((std::vector<std::string>{"tmux-256color", "screen-256color", "screen", "xterm", "vt100"}),
            TerminalFallbacks("tmux-256color"));
  EXPECT_EQ((std::vector<std::string>{"linux", "ansi", "vt100"}), TerminalFallbacks("linux"));
  // An empty TERM adds no entry of its own.
  EXPECT_EQ((std::vector<std::string>{"xterm-256color", "xterm", "ansi", "vt100"}), TerminalFallbacks(""));
}

TEST(TerminalTypeKnown, AsksTheTerminalDatabase) {
  EXPECT_TRUE(TerminalTypeKnown("vt100"));
  EXPECT_FALSE(TerminalTypeKnown("vantrel-no-such-terminal"));
  EXPECT_FALSE(TerminalTypeKnown(""));
}

}  // namespace
}  // namespace doorkit
