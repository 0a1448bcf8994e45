#pragma once
// The test harness in one include.
//
// Vocabulary:
//   ScriptedPort      the caller: Type() queues keys, Received() is every byte sent,
//                     DropCarrier() hangs up, HangUpWhenDrained() hangs up after the script.
//   ScriptedTerminal  the sysop's keyboard: Type(), TypeExtended(scan); Bells() counted.
//   FakeClock         settable date and time; Sleep() and Advance() move it on.
//   ScriptWaiter      the key wait: returns when a fake holds input, else throws
//                     InputExhausted, so a test that runs out of keys fails, never hangs.
//   TempGameDir       a fresh directory with the shipped data/ files; gone at the end.
//   StripAnsi/PlainText  what the caller would read.
//   TestDoor          a Door wired to all of the above, remote or local, ready for I/O.
#include "testing/ansi_text.h"
#include "testing/fakes.h"
#include "testing/temp_game_dir.h"
#include "testing/test_door.h"
