/*
 * Pins the drop file's text and the door's arguments for a caller on an inherited socket and for
 * one on standard input and output.
 */
#include "host/door_launch.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(DoorLaunch, Door32SysAndCommandLineForEachLink) {
  DoorCall call;
  call.node = 3;
  call.name = "Alma One";
  call.accountNumber = 7;
  call.minutes = 45;
  call.link = DoorLink::kTelnetSocket;
  EXPECT_EQ("2\r\n3\r\n38400\r\nVantrel Host\r\n7\r\nAlma One\r\nAlma One\r\n10\r\n45\r\n1\r\n3\r\n",
            Door32Text(call, "Vantrel Host"));
  EXPECT_EQ((std::vector<std::string>{"3", "/DROP:d", "/BBSTYPE:DOOR32"}), DoorArguments(call, "d"));

  // The same call is changed in place, so node 3 and the 45 minutes carry over into the checks
  // below.
  call.link = DoorLink::kBridged;
  call.terminal.utf8 = true;
  call.terminal.ansi = false;
  const std::string text = Door32Text(call, "B");
  EXPECT_EQ(0u, text.find("2\r\n0\r\n")) << "the caller is on standard input";
  EXPECT_NE(std::string::npos, text.find("\r\n45\r\n0\r\n3\r\n")) << "no ANSI";
  EXPECT_EQ((std::vector<std::string>{"3", "/DROP:d", "/BBSTYPE:DOOR32", "/STDIO", "/UTF8"}), DoorArguments(call, "d"));
}

}  // namespace
}  // namespace host
