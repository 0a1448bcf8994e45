/*
 * Runs a door against a scripted caller, sysop keyboard and clock, and checks when supervision
 * delivers a key, writes to either side or ends the call. Each test queues its input and moves the
 * clock first, then reads, because the checks happen inside the read. ProgramEnd means the call
 * was ended in order. InputExhausted means the door was still waiting when the script ran dry, so
 * tests use it to stop at a prompt or an open screen. Text the caller received and text on the
 * local screen are examined apart, since several messages are meant for one side only.
 */
#include <gtest/gtest.h>

#include "doorkit/door_output.h"
#include "doorkit/door_supervision.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using harness::InputExhausted;
using harness::TestDoor;
using harness::TestDoorOptions;

// Codes that follow the leading 0 of an extended key. They share their range with typed
// characters, so only that 0 tells them apart.
constexpr std::uint8_t kAltD = 32, kUp = 72, kDown = 80, kAltF = 33, kAltI = 23, kAltH = 35, kAltC = 46, kF1 = 59;

// The first pass of the wait forces a check, and 0 minutes is below the minimum of 1, so the
// waiting "x" is never delivered. The exact match also shows that nothing of the status line goes
// to the caller.
TEST(SupervisionTest, NoMinutesStopsAtTheFirstCheck) {
  TestDoor t(TestDoorOptions{.minutesAllowed = 0});
  t.Type("x");
  EXPECT_THROW(t.door.ReadKey(), ProgramEnd);
  EXPECT_EQ("(*** Time limit exceeded ***)\r\n\r\n", t.port.Flushed());
}

// At 9:59 nine whole minutes are used and 10 - 9 = 1 is enough to go on. One second later 10 - 10
// = 0 ends the call.
TEST(SupervisionTest, LimitIsHitAfterTheLastFullMinute) {
  TestDoor t(TestDoorOptions{.minutesAllowed = 10});
  t.AdvanceClock(9 * 60 + 59);
  EXPECT_EQ(1, t.door.MinutesLeft());
  t.Type("a");
  EXPECT_EQ('a', t.door.ReadKey());
  t.AdvanceClock(1);
  EXPECT_EQ(0, t.door.MinutesLeft());
  t.Type("b");
  EXPECT_THROW(t.door.ReadKey(), ProgramEnd);
}

// The balance is 0 when the read starts. The first arrow has to be applied before the time check
// of the same pass, or the call would end there. Afterwards 10 + 2 - 10 leaves 2.
TEST(SupervisionTest, SysopArrowsChangeTheCredit) {
  TestDoor t(TestDoorOptions{.minutesAllowed = 10});
  t.AdvanceClock(10 * 60);
  t.TypeExtended(kUp);
  t.TypeExtended(kUp);
  t.TypeExtended(kDown);
  t.TypeLocal("k");
  EXPECT_EQ('k', t.door.ReadKey());  // the arrows are consumed, and the credit saves the call
  EXPECT_EQ(2, t.door.supervision().TimeCredit());
  EXPECT_EQ(2, t.door.MinutesLeft());
}

// Hour 0 is below 23 and counts as 24: 86620 - 86310 = 310 seconds, which is 5:10. Five whole
// minutes off the harness's 60 leave 55.
TEST(SupervisionTest, MidnightIsAllowedFor) {
  TestDoor t;
  t.clock.SetTime(23, 58, 30);
  harness::EditCaller(t.door, [](CallerInfo& edited) {
    edited.startHour = 23;
    edited.startMinute = 58;
    edited.startSecond = 30;
  });
  t.clock.SetTime(0, 3, 40);
  const Door::Elapsed e = t.door.ElapsedSince();
  EXPECT_EQ(0, e.hours);
  EXPECT_EQ(5, e.minutes);
  EXPECT_EQ(10, e.seconds);
  EXPECT_EQ(55, t.door.MinutesLeft());
}

// The line drops only after both letters are read, so the loss is met at the prompt. The notice
// belongs on the local screen; the port must hold the echo and nothing else.
TEST(SupervisionTest, CarrierLossAtAPromptEndsTheCall) {
  TestDoor t;
  t.Type("ab");
  t.port.HangUpWhenDrained();
  try {
    t.door.ReadLine();
    FAIL() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(0, end.exitCode);
  }
  EXPECT_NE(std::string::npos, t.ScreenText().find("ab\nCarrier Dropped, returning to BBS."));
  EXPECT_EQ("ab", t.port.Flushed());
}

// A timed wait could also just run out and return false; a dropped line must end the call instead.
TEST(SupervisionTest, WaitForKeyNoticesAHangUp) {
  TestDoor t;
  t.DropCarrier();
  EXPECT_THROW(t.door.WaitForKey(1000), ProgramEnd);
}

// No key is queued, so ReadLine has to enter the wait, after which the request is looked at.
TEST(SupervisionTest, TerminationSignalEndsTheWaitInOrder) {
  TestDoor t;
  t.waiter.RequestTermination();
  try {
    t.door.ReadLine();
    FAIL() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(0, end.exitCode);
  }
  EXPECT_NE(std::string::npos, t.ScreenText().find("Ended by a signal, returning to BBS."));
}

// Local mode returns from the carrier check before the port is asked, so a dead line makes no
// difference.
TEST(SupervisionTest, LocalModeNeedsNoCarrier) {
  TestDoor t(TestDoorOptions{.local = true});
  t.port.DropCarrier();
  t.TypeLocal("q");
  EXPECT_EQ('q', t.door.ReadKey());
}

// F1 is no sysop key here, so its code is handed on as the key: 59, the same value as a typed
// semicolon.
TEST(SupervisionTest, ExtendedKeysDeliverTheirScanCode) {
  TestDoor t;
  t.TypeExtended(kF1);
  // The length is given because a plain literal would end at the NUL and queue nothing.
  t.TypeLocal(std::string("\0", 1));  // a lone 0 is never delivered
  t.TypeLocal("z");
  EXPECT_EQ(kF1, t.door.ReadKey());
  EXPECT_EQ('z', t.door.ReadKey());
}

// Alt-F does two things at once: it switches the filter and still delivers a key, so the prompt
// that was waiting gets an answer.
TEST(SupervisionTest, AltFTogglesTheFilterAndTypesABang) {
  TestDoor t;
  harness::EditConfig(t.door, [](DoorConfig& edited) { edited.filterAllowed = true; });
  t.TypeExtended(kAltF);
  EXPECT_EQ('!', t.door.ReadKey());
  EXPECT_TRUE(t.door.output().FilterActive());
  t.door.WriteText("42");
  EXPECT_EQ("**", t.ScreenRow(1));
  t.Type("x");
  t.door.ReadKey();  // the next check shows it
  // Status column 64 is index 63 of the row text. The field is five wide, so the blank after F-ON
  // covers the last letter of F-OFF.
  EXPECT_EQ("F-ON ", t.ScreenRow(25).substr(63, 5));
}

// The pass that takes the sysop's key does not take the caller's byte, so the next read finds it.
// KeyFromCaller speaks for the latest key only, as each wait resets it.
TEST(SupervisionTest, SysopKeyComesFirstAndTheCallersByteIsKept) {
  TestDoor t;
  t.Type("c");
  t.TypeLocal("s");
  EXPECT_EQ('s', t.door.ReadKey());
  EXPECT_FALSE(t.door.supervision().KeyFromCaller());
  EXPECT_EQ('c', t.door.ReadKey());
  EXPECT_TRUE(t.door.supervision().KeyFromCaller());
}

TEST(SupervisionTest, StatusLineOnTheLastRow) {
  TestDoor t(TestDoorOptions{.firstName = "ADA", .lastName = "LOVELACE", .minutesAllowed = 5, .nodeNumber = 3});
  harness::EditConfig(t.door, [](DoorConfig& edited) { edited.filterAllowed = true; });
  t.Type("x");
  t.door.WriteText("prompt");
  t.door.ReadKey();
  const std::string status = t.ScreenRow(25);
  EXPECT_EQ("ADA LOVELACE", status.substr(0, 12));
  const std::string title = "Lumen Kit - Node 3";
  // The title has 18 characters, so it starts at column 40 - 9 = 31, which is index 30.
  EXPECT_EQ(title, status.substr(40 - title.size() / 2 - 1, title.size()));
  EXPECT_EQ("F-OFF", status.substr(63, 5));
  // Three blanks are written behind the time; the comparison holds because ScreenRow gives the row
  // without its trailing blanks.
  EXPECT_EQ("4:60", status.substr(69));
  // The status line is drawn in its own colours and leaves the cursor where it was.
  EXPECT_EQ(0x70, t.door.screen().At(25, 1).attribute);
  EXPECT_EQ(1, t.door.screen().CursorRow());
  // "prompt" fills six columns, so the cursor belongs in the seventh.
  EXPECT_EQ(7, t.door.screen().CursorColumn());
  EXPECT_EQ(24, t.door.screen().WindowBottom());
}

// The third case has 1 minute 59 used: 5 - 1 + 4 - 1 = 7 and 60 - 59 = 1. In the last one 1 - 1 -
// 3 = -3 is shown as an unsigned 16-bit number, 65533.
TEST(SupervisionTest, StatusLineTimeField) {
  struct Case {
    std::int16_t allowed, credit;
    int elapsedSeconds;
    const char* shown;
  } cases[] = {
      {5, 0, 0, "4:60"},       {5, 0, 61, "3:59"},  {5, 4, 119, "7:1"},
      {120, 0, 3600, "59:60"}, {1, -3, 0, "65533:60"},
  };
  // A new door for each case, so credit and clock start afresh.
  for (const Case& c : cases) {
    TestDoor t(TestDoorOptions{.minutesAllowed = c.allowed});
    t.door.supervision().AddTimeCredit(c.credit);
    t.AdvanceClock(c.elapsedSeconds);
    SCOPED_TRACE(c.shown);
    try {
      // The field is drawn before the limit is tested, so the row is filled even when this throws.
      t.door.CheckTime();
    } catch (const ProgramEnd&) {
      // Out of time: the field is drawn all the same.
    }
    EXPECT_EQ(c.shown, t.ScreenRow(25).substr(69));
  }
}

// Without the status line nothing is drawn, but the limit holds at every prompt.
TEST(SupervisionTest, StatusLineOffStillEndsTheCallAtTheLimit) {
  // One minute left is just enough for the first key; 60 seconds later none is left. The last row
  // has to stay empty throughout, also when the call ends.
  TestDoor t(TestDoorOptions{.minutesAllowed = 1, .statusLine = false});
  t.Type("x");
  EXPECT_EQ('x', t.door.ReadKey());
  EXPECT_EQ("", t.ScreenRow(25));
  t.AdvanceClock(60);
  t.Type("y");
  EXPECT_THROW(t.door.ReadLine(), ProgramEnd);
  EXPECT_NE(std::string::npos, t.CallerText().find("(*** Time limit exceeded ***)"));
  EXPECT_EQ("", t.ScreenRow(25));
}

// The prompt has no line end and nothing else follows it, so only the flush ahead of the wait can
// have sent it.
TEST(SupervisionTest, OutputIsFlushedAndTheScreenDrawnBeforeEachWait) {
  TestDoor t;
  t.door.WriteText("Command ? ");
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
  EXPECT_EQ("Command ? ", t.port.Flushed());
  EXPECT_GE(t.terminal.Draws(), 1);
}

// On an empty script the 20 ms wait simply times out, while the 500 ms one runs the script dry. A
// true result leaves the key in place for the next read.
TEST(SupervisionTest, WaitForKey) {
  TestDoor t;
  EXPECT_FALSE(t.door.WaitForKey(20));
  EXPECT_THROW(t.door.WaitForKey(500), InputExhausted);
  t.Type("k");
  EXPECT_TRUE(t.door.WaitForKey(500));
  EXPECT_EQ('k', t.door.ReadKey());
}

// The space is used up by the information screen and "k" goes on to the prompt. The caller sees
// only the stand-by line, none of the screen itself.
TEST(SupervisionTest, SystemInformationScreenIsLocalAndRestored) {
  TestDoor t;
  t.door.WriteText("before");
  t.TypeExtended(kAltI);
  t.TypeLocal(" ");  // any key leaves the screen
  t.TypeLocal("k");
  EXPECT_EQ('k', t.door.ReadKey());
  EXPECT_EQ("before\r\nSysop using system, please stand-by....\r\n", t.Received());
  EXPECT_EQ("before", t.ScreenRow(1));
}

// The script ends while the help is up, which leaves it on the screen to be read.
TEST(SupervisionTest, HelpScreenWaitsForALocalKey) {
  TestDoor t;
  t.TypeExtended(kAltH);
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
  EXPECT_NE(std::string::npos, t.ScreenText().find("- - - Lumen Kit Help - - -"));
  EXPECT_NE(std::string::npos, t.ScreenRow(20).find("- Any key to continue -"));
}

// What the port has sent is captured inside the shell callback, so it proves the notice was
// flushed before the shell began and not merely queued. The callback writes over row 1 to show
// that the screen is put back.
TEST(SupervisionTest, SysopShellRunsBetweenTheNoticeAndTheRestoredScreen) {
  TestDoor t;
  int shells = 0;
  std::string sentBefore;
  t.door.SetSysopShell([&] {
    ++shells;
    sentBefore = t.port.Flushed();
    t.door.screen().GotoXY(1, 1);
    t.door.screen().Write("shell output");
  });
  t.door.WriteText("before");
  t.TypeExtended(kAltD);
  t.TypeLocal("k");
  EXPECT_EQ('k', t.door.ReadKey());
  EXPECT_EQ(1, shells);
  EXPECT_EQ("before\r\nSysop dropping to Dos, please stand-by....\r\n", sentBefore);
  EXPECT_EQ("before", t.ScreenRow(1));
}

// The sysop's text is sent in blue (34) and the caller's in yellow (33), with a colour code only
// where the side changes. Either side may leave: here the caller's Escape is echoed and ends the
// chat.
TEST(SupervisionTest, ChatColoursBySideAndEndsAtEscape) {
  TestDoor t;
  t.TypeExtended(kAltC);
  t.TypeLocal("hi");
  t.Type("yo\x1b");
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);  // back in the wait the chat came from
  EXPECT_EQ("\r\n\x1b[1;31mChat mode enabled. ESC exits.\r\n\x1b[1;34mhi\x1b[1;33myo\x1b\x1b[0;37m", t.Received());
}

// 70 letters, a blank and "bcde" fill 75 columns and put the cursor on 76. The four letters are
// rubbed out with one "\b \b" each, then written on the next line, where the "f" joins them.
TEST(SupervisionTest, ChatWrapsTheWordOntoTheNextLine) {
  TestDoor t;
  t.TypeExtended(kAltC);
  t.TypeLocal(std::string(70, 'a') + " bcdef" + "\x1b");
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
  const std::string sent = t.Received();
  // At column 76 the unfinished word is erased, and written again on a new line.
  EXPECT_NE(std::string::npos, sent.find(" bcde\b \b\b \b\b \b\b \b\r\nbcdef\x1b\x1b[0;37m"));
  // The chat starts with a line break and its heading takes row 2, so the typed text begins on row
  // 3.
  EXPECT_EQ(std::string(70, 'a'), t.ScreenRow(3));
  EXPECT_EQ("bcdef\x1b", t.ScreenRow(4));
}

// The Escape is the 75th character and brings the cursor to column 76, so the line break comes
// before the chat closes. The tail compared is 74 + 1 + 2 + 7 = 84 characters: letters, Escape,
// line break and colour reset.
TEST(SupervisionTest, ChatEscapeAtTheEdgeStillWraps) {
  TestDoor t;
  t.TypeExtended(kAltC);
  t.TypeLocal(std::string(74, 'a') + "\x1b");
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
  const std::string sent = t.Received();
  EXPECT_EQ(std::string(74, 'a') + "\x1b\r\n\x1b[0;37m", sent.substr(sent.size() - 84));
}

}  // namespace
}  // namespace doorkit

namespace doorkit {
namespace {

using harness::InputExhausted;
using harness::TestDoor;
using harness::TestDoorOptions;

constexpr std::uint8_t kAltK = 37, kAltM = 50;

// A NUL is no key; whatever follows it is there at once, not at the next clock second.
TEST(SupervisionTest, NulBytesAreSkippedWithoutWaiting) {
  TestDoor t;
  t.Type(std::string(20, '\0') + "Q");
  // Each wait could last until the next clock second, so the count must not move while the twenty
  // NULs are passed over.
  const int waitsBefore = t.waiter.Waits();
  EXPECT_EQ('Q', t.door.WaitKey());
  EXPECT_EQ(waitsBefore, t.waiter.Waits());
  EXPECT_EQ(0, t.clock.SleptMilliseconds());
}

// DEL becomes a backspace in WaitKey, below the line and field editors, so both act alike, for a
// remote caller and in local mode.
TEST(SupervisionTest, DeleteIsABackspaceAtEveryInput) {
  TestDoor t;
  t.Type("abx\x7f\r");
  EXPECT_EQ("ab", t.door.ReadLine());
  EXPECT_NE(std::string::npos, t.Received().find("x\b \b"));
  t.Type("cdx\x7f\r");
  EXPECT_EQ("cd", t.door.InputField(20, true));
  TestDoor local(TestDoorOptions{.local = true});
  local.Type("ef\x7f\r");
  EXPECT_EQ("e", local.door.ReadLine());
}

// The limit is 180 seconds. The "b" after 119 starts the count again; 120 seconds later the
// warning is due but the call still waits, and 60 more end it.
TEST(SupervisionTest, IdleLimitWarnsAMinuteAheadThenEndsTheCall) {
  TestDoor t;
  harness::EditConfig(t.door, [](DoorConfig& edited) { edited.idleLimit = 3; });
  t.Type("a");
  EXPECT_EQ('a', t.door.WaitKey());
  t.AdvanceClock(119);
  t.Type("b");
  EXPECT_EQ('b', t.door.WaitKey());  // a key keeps the call alive
  EXPECT_EQ(std::string::npos, t.CallerText().find("call ends in one minute"));
  t.AdvanceClock(120);
  EXPECT_THROW(t.door.WaitForKey(1000), InputExhausted);
  EXPECT_NE(std::string::npos, t.CallerText().find("the call ends in one minute unless you press one"));
  t.AdvanceClock(60);
  try {
    t.door.WaitForKey(1000);
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(0, end.exitCode);
  }
  EXPECT_NE(std::string::npos, t.CallerText().find("(*** No key for 3 minutes: ending the call ***)"));
  EXPECT_NE(std::string::npos, t.ScreenText().find("Idle limit reached, returning to BBS."));
}

// 7:59 leaves 3 minutes and 8:00 leaves 2, which sends the warning. At 8:30 there are still 2
// left, but it is no longer armed.
TEST(SupervisionTest, TwoMinutesBeforeTheLimitTheCallerIsWarnedOnce) {
  TestDoor t(TestDoorOptions{.minutesAllowed = 10});
  t.Type("a");
  EXPECT_EQ('a', t.door.WaitKey());
  t.AdvanceClock(7 * 60 + 59);
  t.Type("b");
  EXPECT_EQ('b', t.door.WaitKey());
  EXPECT_EQ(std::string::npos, t.CallerText().find("Two minutes left"));
  t.AdvanceClock(1);
  t.Type("c");
  EXPECT_EQ('c', t.door.WaitKey());
  t.AdvanceClock(30);
  t.Type("d");
  EXPECT_EQ('d', t.door.WaitKey());
  const std::string text = t.CallerText();
  EXPECT_NE(std::string::npos, text.find("(*** Two minutes left in this call ***)"));
  // First and last match at the same place mean there is just one.
  EXPECT_EQ(text.find("Two minutes left"), text.rfind("Two minutes left"));
}

// The sysop's hang-up counts as an orderly end with exit code 0, and the caller is told before it.
TEST(SupervisionTest, SysopHangsUpOnTheCaller) {
  TestDoor t;
  t.TypeExtended(kAltK);
  try {
    t.door.ReadKey();
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(0, end.exitCode);
  }
  EXPECT_NE(std::string::npos, t.CallerText().find("The sysop has ended your call. Goodbye."));
}

TEST(SupervisionTest, SysopMessageReachesTheCallerOnItsOwnLine) {
  TestDoor t;
  t.door.WriteText("Main command ? ");
  t.TypeExtended(kAltM);
  t.TypeLocal("Dinner is ready\r");
  t.Type("x");
  EXPECT_EQ('x', t.door.ReadKey());
  EXPECT_NE(std::string::npos, t.CallerText().find("Main command ? \nSysop: Dinner is ready\n")) << t.CallerText();
  // Once the prompt has its key, nothing of the sysop's message entry may be left on the status
  // row.
  EXPECT_EQ(std::string::npos, t.ScreenRow(25).find("Message:"));
  // An empty line sends nothing.
  t.ClearReceived();
  t.TypeExtended(kAltM);
  t.TypeLocal("\r");
  t.Type("y");
  EXPECT_EQ('y', t.door.ReadKey());
  EXPECT_EQ(std::string::npos, t.CallerText().find("Sysop:"));
}

// Help is opened, closed with a key and opened again. The second time the script runs dry with the
// screen still up, so its text can be read.
TEST(SupervisionTest, HelpScreenListsTheNewKeys) {
  TestDoor t;
  t.TypeExtended(35);
  t.TypeLocal(" ");
  t.Type("x");
  t.door.ReadKey();
  t.TypeExtended(35);
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
  EXPECT_NE(std::string::npos, t.ScreenText().find("ALT-K  Hang up caller     ALT-M  Message caller"));
}

// Built by hand to get a terminal without a keyboard. The 60 minutes keep the time limit from
// being what ends the call, and the missing port does not matter in local mode.
TEST(SupervisionTest, LocalGameEndsWhenTheConsoleHasGone) {
  harness::FakeClock clock;
  HeadlessTerminal gone;
  harness::ScriptWaiter waiter{&clock};
  Door door(DoorDevices{&clock, &gone, &waiter, nullptr});
  harness::EditCaller(door, [](CallerInfo& edited) {
    edited.localMode = true;
    edited.minutesAllowed = 60;
  });
  EXPECT_THROW(door.WaitKey(), ProgramEnd);
}

}  // namespace
}  // namespace doorkit
