/*
 * Feeds openings built in memory to the parser and checks the names made from them; no socket is
 * needed.
 */
#include "host/rlogin_stream.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(RloginHello, TheOpeningOfRfc1282) {
  using S = HelloState;
  struct Case {
    std::string bytes;
    S state;
    std::string name;
    std::string terminal;
    std::size_t used = 0;
  };
  // Lengths are given because a string built from a bare literal ends at its first zero byte. In
  // the third case the opening takes 1 + 4 + 5 + 11 = 21 bytes, leaving the five of "typed". The
  // last has 300 bytes without an ending zero, over the field limit, so it is bad and not merely
  // unfinished.
  const Case cases[] = {
      {std::string("\0bbs\0Cara Three\0ansi/38400\0", 27), S::kDone, "Cara Three", "ansi", 27},
      {std::string("\0cara\0\0xterm\0", 13), S::kDone, "cara", "xterm", 13},  // no server user: the client's
      {std::string("\0bbs\0Cara\0ansi/38400\0typed", 26), S::kDone, "Cara", "ansi", 21},
      {std::string("\0bbs\0Cara\0ans", 13), S::kNeedMore, "", ""},
      {"", S::kNeedMore, "", ""},
      {"GET / HTTP/1.0\r\n", S::kBad, "", ""},
      {std::string("\0", 1) + std::string(300, 'x'), S::kBad, "", ""},
  };
  for (const Case& c : cases) {
    RloginHello hello;
    std::size_t used = 0;
    EXPECT_EQ(c.state, ParseRloginHello(c.bytes, hello, used)) << c.bytes;
    // Only a finished opening fills in hello and used, so the other states have nothing more to
    // compare.
    if (c.state != S::kDone) continue;
    EXPECT_EQ(c.name, RloginCallerName(hello, false));
    EXPECT_EQ(c.terminal, hello.terminal);
    EXPECT_EQ(c.used, used) << "what follows is the caller's typing";
  }
}

TEST(RloginHello, ABoardThatSendsAPasswordFirstGivesTheNameSecond) {
  RloginHello hello;
  std::size_t used = 0;
  ASSERT_EQ(HelloState::kDone, ParseRloginHello(std::string("\0s3cret\0Cara\0ansi/9600\0", 23), hello, used));
  EXPECT_EQ("Cara", RloginCallerName(hello, true));
  ASSERT_EQ(HelloState::kDone, ParseRloginHello(std::string("\0s3cret\0\0ansi\0", 14), hello, used));
  EXPECT_EQ("", RloginCallerName(hello, true)) << "never the password";
  EXPECT_EQ("Cara Three@ABC", TaggedName("Cara Three", "ABC"));
  EXPECT_EQ(21u, MaxNameBeforeTag("ABC"));
}

}  // namespace
}  // namespace host
