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
//   StripAnsi/PlainText  what the caller would read; Has(text, part) looks for wording.
//   TestDoor          a Door wired to all of the above, remote or local, ready for I/O.
// Over the game (testing/test_node.h, testing/test_records.h):
//   TestNode          a node on a TempGameDir: the files open, a player placed
//                     (CreatePlayer, Board), a dialogue run on keys (Run, Try).
//   QuietNode         a TestNode started once the change markers are settled.
//   PlacePlayer/PlacePort/PlaceColony/PlaceDrone/SetWarps/ChangePlayer/SetCredits/
//   GiveDevice        records put in place before the test talks to the game.
// Over the door program (testing/whole_visit.h, its own library): Visit, LogOn,
// MainLoop, for the tests that drive whole visits.
#include "testing/ansi_text.h"
#include "testing/fakes.h"
#include "testing/temp_game_dir.h"
#include "testing/test_door.h"
