#include "doorkit/door_output.h"
#include "doorkit/file_display.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "doorkit/caller_port.h"
#include "doorkit/door.h"
#include "doorkit/local_screen.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

namespace fs = std::filesystem;

constexpr char kPrompt[] = "Continue,Stop,Non-stop ? ";

// A caller who reads the screen: each answer is typed only once its cue has been sent,
// the way a person answers a prompt after seeing it. Output counts as received when
// flushed; a purge drops what is not.
class ReadingCaller final : public CallerPort {
 public:
  void TypeAfter(std::string cue, std::string keys) { answers_.emplace_back(std::move(cue), std::move(keys)); }
  // What reached the caller's screen.
  const std::string& Screen() const { return screen_; }
  const std::string& Sent() const { return sent_; }
  int Purges() const { return purges_; }
  void PurgeOutput() override {
    ++purges_;
    unsent_.clear();
  }

  void Send(std::string_view bytes) override {
    sent_ += bytes;
    unsent_ += bytes;
  }
  void Flush() override {
    screen_ += unsent_;
    unsent_.clear();
  }
  int Receive() override {
    if (keys_.empty() && !answers_.empty()) {
      const auto& [cue, keys] = answers_.front();
      const auto found = sent_.find(cue, cueFrom_);
      if (found != std::string::npos) {
        cueFrom_ = found + cue.size();
        keys_.insert(keys_.end(), keys.begin(), keys.end());
        answers_.pop_front();
      }
    }
    if (keys_.empty()) return -1;
    const int key = static_cast<std::uint8_t>(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool Carrier() override { return true; }

 private:
  std::deque<std::pair<std::string, std::string>> answers_;
  std::deque<char> keys_;
  std::size_t cueFrom_ = 0;
  std::string sent_;
  std::string unsent_;
  std::string screen_;
  int purges_ = 0;
};

std::string Lines(const std::string& label, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += label + " line " + std::to_string(i) + "\r\n";
  return text;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// A door whose caller reads the screen, in a fresh directory that is the current one
// (file names are relative to it, as in the game).
class ShowFileTest : public ::testing::Test {
 protected:
  ShowFileTest() : previous_(fs::current_path()) {
    fs::current_path(dir_.path());
    t.door.AttachPort(&caller);
  }
  ~ShowFileTest() override { fs::current_path(previous_); }

  void Write(std::string_view name, std::string_view contents) { dir_.Write(name, contents); }
  // Shows the file and hands the caller everything still waiting.
  void Show(const std::string& name) {
    t.door.ShowFile(name);
    t.door.Flush();
  }
  std::string Seen() const { return harness::PlainText(caller.Screen()); }

  harness::TempGameDir dir_{false};
  fs::path previous_;
  harness::TestDoor t;
  ReadingCaller caller;
};

TEST_F(ShowFileTest, VersionChosenByGraphicsLevel) {
  struct Case {
    std::vector<const char*> files;
    int level;
    const char* name;
    const char* shown;  // "" when nothing exists
    bool nonStop;
  } cases[] = {
      {{"INTRO.ANS", "INTRO.ASC", "INTRO"}, 3, "INTRO", "INTRO.ANS", true},
      {{"INTRO.ASC", "INTRO"}, 3, "INTRO", "INTRO.ASC", true},
      {{"INTRO"}, 3, "INTRO", "INTRO", false},
      {{"INTRO.MUS", "INTRO.ANS"}, 4, "INTRO", "INTRO.MUS", false},
      {{"INTRO.ANS"}, 4, "INTRO", "INTRO.ANS", true},
      {{"INTRO.MUS"}, 9, "INTRO", "INTRO.MUS", false},
      {{"INTRO.ANS", "INTRO.ASC"}, 2, "INTRO", "INTRO.ASC", true},
      {{"INTRO.ANS", "INTRO"}, 1, "INTRO", "INTRO", false},
      {{"INTRO.ANS", "INTRO.TXT"}, 3, "INTRO.TXT", "INTRO.TXT", false},
      {{"INTRO.ANS"}, 0, "INTRO", "ERROR", false},
      {{}, 3, "PLAYER.DOC", "PLAYER.DOC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
    harness::TempGameDir dir(false);
    for (const char* file : c.files) dir.Write(file, "x");
    fs::current_path(dir.path());
    const DisplayChoice choice = ChooseDisplayFile(c.name, c.level);
    fs::current_path(dir_.path());
    EXPECT_EQ(c.shown, choice.name);
    EXPECT_EQ(c.nonStop, choice.nonStop);
  }
}

TEST_F(ShowFileTest, PlainFilePausesAfterEveryTwentyThreeLines) {
  Write("INTRO", Lines("plain", 50));
  caller.TypeAfter(kPrompt, "x");
  caller.TypeAfter(kPrompt, "\r");
  Show("INTRO");
  const std::string seen = Seen();
  EXPECT_EQ(2, Count(caller.Screen(), kPrompt));
  // The caller's prompt is backed over, not erased: the next line overwrites it.
  EXPECT_NE(std::string::npos, caller.Screen().find("plain line 23\r\n" + std::string(kPrompt) +
                                                     std::string(26, '\b') + "plain line 24\r\n"));
  EXPECT_NE(std::string::npos, caller.Screen().find("plain line 46\r\n" + std::string(kPrompt)));
  EXPECT_NE(std::string::npos, seen.find("plain line 50\n"));
  // The colour goes back to the default at the end.
  EXPECT_EQ("\x1b[0;37m", caller.Screen().substr(caller.Screen().size() - 7));
  // Locally the prompt is gone.
  EXPECT_EQ(std::string::npos, t.ScreenText().find("Continue"));
}

TEST_F(ShowFileTest, AnswersAtThePrompt) {
  struct Case {
    const char* answer;
    int prompts;
    bool lastLineShown;
  } cases[] = {
      {"N", 1, true}, {"n", 1, true}, {"S", 1, false}, {"s", 1, false}, {"c", 3, true},
  };
  Write("INTRO", Lines("plain", 80));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ReadingCaller reader;
    t.door.AttachPort(&reader);
    for (int i = 0; i < 3; ++i) reader.TypeAfter(kPrompt, c.answer);
    t.door.ShowFile("INTRO");
    t.door.Flush();
    const std::string seen = harness::PlainText(reader.Screen());
    EXPECT_EQ(c.prompts, Count(reader.Screen(), kPrompt));
    EXPECT_EQ(c.lastLineShown, seen.find("plain line 80\n") != std::string::npos);
    EXPECT_EQ(c.lastLineShown, seen.find("plain line 24\n") != std::string::npos);
    // Stopped or not, the display ends in the default colour.
    EXPECT_EQ("\x1b[0;37m", reader.Screen().substr(reader.Screen().size() - 7));
  }
}

TEST_F(ShowFileTest, NoPromptWhenTheFileEndsWithThePage) {
  Write("INTRO", Lines("plain", 23));
  Show("INTRO");  // a prompt would wait for a key the caller never types
  EXPECT_EQ(0, Count(caller.Screen(), kPrompt));
  EXPECT_NE(std::string::npos, Seen().find("plain line 23\n"));
}

TEST_F(ShowFileTest, AnsiFileGoesToTheCallerUnchangedAndIsInterpretedLocally) {
  const std::string ansi = "\x1b[2J\x1b[1;31mRed\x1b[0m and plain\r\n" + Lines("ansi", 10);
  Write("INTRO.ANS", ansi);
  t.door.WriteText("before");
  t.door.Flush();
  Show("INTRO");
  EXPECT_EQ("before" + ansi + "\x1b[0;37m", caller.Screen());
  EXPECT_EQ("Red and plain", t.ScreenRow(1));
  EXPECT_EQ(0x0C, t.door.screen().At(1, 1).attribute);
  EXPECT_EQ(0x07, t.door.screen().At(1, 4).attribute);
  EXPECT_FALSE(t.door.output().AnsiLocalCopy());
}

TEST_F(ShowFileTest, DisplayStopsAtTheDosEndOfFileMark) {
  Write("INTRO.ASC", "shown\r\n\x1aSAUCE00 record");
  Show("INTRO");
  EXPECT_EQ("shown\r\n\x1b[0;37m", caller.Screen());
}

TEST_F(ShowFileTest, CtrlCAbortsDroppingWhatIsUnsent) {
  struct Case {
    const char* name;
    std::string keys;
  } cases[] = {
      {"Ctrl-C", "\x03"},
      {"Ctrl-K", "\x0b"},
      {"Ctrl-S then Ctrl-C", "\x13\x03"},
  };
  Write("BIG.ANS", Lines("big", 400));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadingCaller reader;
    t.door.AttachPort(&reader);
    reader.TypeAfter("big line 200\r\n", c.keys);
    t.door.SetPagePause(true);
    t.door.ShowFile("BIG");
    EXPECT_EQ(1, reader.Purges());
    EXPECT_TRUE(t.door.output().PagePause());
    EXPECT_FALSE(t.door.output().AnsiLocalCopy());
    t.door.Flush();
    const std::string& seen = reader.Screen();
    // Sent in blocks: what went out before the key stays, the rest is dropped...
    EXPECT_NE(std::string::npos, seen.find("big line 100\r\n"));
    EXPECT_EQ(std::string::npos, seen.find("big line 201\r\n"));
    EXPECT_EQ(std::string::npos, reader.Sent().find("big line 201\r\n"));
    // ...then one empty line, and no colour reset.
    EXPECT_EQ("\r\n\r\n", seen.substr(seen.size() - 4));
  }
  t.door.SetPagePause(false);
}

TEST_F(ShowFileTest, CtrlSHoldsUntilTheNextKey) {
  Write("INTRO.ANS", Lines("held", 30));
  caller.TypeAfter("held line 10\r\n", "\x13");
  // Held: nothing more is sent while the display waits for the next key.
  EXPECT_THROW(t.door.ShowFile("INTRO"), harness::InputExhausted);
  EXPECT_EQ(std::string::npos, caller.Sent().find("held line 11"));

  ReadingCaller reader;
  t.door.AttachPort(&reader);
  reader.TypeAfter("held line 10\r\n", "\x13x");
  t.door.ShowFile("INTRO");
  t.door.Flush();
  EXPECT_NE(std::string::npos, reader.Screen().find("held line 30\r\n"));
}

TEST_F(ShowFileTest, MissingFileIsReported) {
  Show("INTRO");
  EXPECT_EQ("File INTRO missing - please inform sysop\n", Seen());
  EXPECT_FALSE(t.door.output().AnsiLocalCopy());

  Show("NOTES.TXT");
  EXPECT_NE(std::string::npos, Seen().find("File NOTES.TXT missing - please inform sysop\n"));
}

TEST_F(ShowFileTest, ErrorFileStandsInForAMissingOne) {
  Write("ERROR", "Ask the sysop about this one.\r\n");
  Show("INTRO");
  EXPECT_EQ("Ask the sysop about this one.\n", Seen());
}

TEST_F(ShowFileTest, KeysTypedAheadAreDroppedNotAnswers) {
  Write("INTRO", Lines("plain", 30));
  caller.TypeAfter("plain line 1\r\n", "S");  // seen while showing: no effect
  caller.TypeAfter(kPrompt, "N");
  Show("INTRO");
  EXPECT_NE(std::string::npos, Seen().find("plain line 30\n"));

  // Several keys typed just before the prompt are all dropped: the prompt still waits.
  ReadingCaller reader;
  t.door.AttachPort(&reader);
  reader.TypeAfter("plain line 22\r\n", "xx");
  reader.TypeAfter(kPrompt, "S");
  t.door.ShowFile("INTRO");
  t.door.Flush();
  EXPECT_EQ(1, Count(reader.Screen(), kPrompt));
  EXPECT_EQ(std::string::npos, reader.Screen().find("plain line 24"));
}

}  // namespace
}  // namespace doorkit

namespace doorkit {
namespace {

// A file edited on Linux reaches the caller with CR LF, as one written on DOS does; CR LF
// files are sent as they are.
TEST(ShowFileLineEnds, LoneLineFeedsGetTheirCarriageReturn) {
  harness::TempGameDir dir(false);
  dir.Write("UNIX.TXT", "one\ntwo\r\nthree\n\nfour");
  harness::TestDoor t;
  t.door.ShowFile(dir.File("UNIX.TXT"));
  EXPECT_EQ("one\r\ntwo\r\nthree\r\n\r\nfour", t.Received().substr(0, t.Received().rfind("four") + 4));
  EXPECT_EQ("two", t.ScreenRow(2));
  EXPECT_EQ("four", t.ScreenRow(5));
}

}  // namespace
}  // namespace doorkit
