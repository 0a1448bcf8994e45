// The message editor: header, line entry with word wrap, the line commands, saving.
#include <array>
#include <cstdio>
#include <string>

#include "comms/mail.h"
#include "comms/node_table.h"
#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "doorkit/event_log.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace comms {
namespace {

constexpr std::uint8_t kLabelColor = 2;
constexpr std::uint8_t kValueColor = 15;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kDelete = 127;
// A typed line wraps beyond this many characters, at a blank after kWrapColumn.
constexpr std::size_t kTypedLineLength = 72;
// Compared with an index counted from 0: a blank at index 60 is the 61st character and may be
// wrapped at, one at index 59 may not.
constexpr std::size_t kWrapColumn = 60;
// Lines entered with Insert or Edit are not wrapped and may be longer than those typed in
// EnterLines, which end at 73 characters at the latest.
constexpr int kFieldLineLength = 77;
constexpr const char* kNoMoreLines = "You cannot enter any more lines in this message.";
constexpr const char* kInvalidLine = "Invalid line number.";

std::uint8_t DefaultColor(visit::Game& g) { return g.door.DefaultColor(); }

// Reads the record already in memory, so the caller loads the current player first.
std::string Alias(visit::Game& g) { return doorkit::ProperName(g.store.player.alias.str()); }

// Leaves the value colour set for whatever is written or typed after the label.
void Label(visit::Game& g, const char* label) {
  g.door.SetColor(kLabelColor);
  g.door.WriteText(label);
  g.door.SetColor(kValueColor);
}

// Pads to two digits, so 7 gives " 7:" and 12 gives "12:". That is enough for every number the
// text can reach.
std::string LinePrefix(int n) { return (n < 10 ? " " : "") + std::to_string(n) + ":"; }

// Needed before Printable, which would show the line end as a ".".
std::string WithoutCr(std::string text) {
  while (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// The answer to "... [1..n] ? " as a line number, 0 when it is none.
int AskLineNumber(visit::Game& g, const std::string& verb, const MessageRecord& m) {
  const std::string answer = visit::Ask(
      g.door, verb + " [1.." + std::to_string(m.lineCount) + "] ? ", DefaultColor(g));
  const int n = doorkit::ParseNumber(answer);
  return n >= 1 && n <= m.lineCount ? n : 0;
}

// The text comes back without '\r'. SaveMessage adds the line end where one is needed.
std::string ReadFieldLine(visit::Game& g, const char* instruction) {
  g.door.WriteLine(instruction);
  g.door.WriteText(">");
  return g.door.InputField(kFieldLineLength, true);
}

// Inserts only before an existing line; adding after the last one is left to Continue. The line
// limit is tested before anything is asked, so the shift below has a free place to move into.
void InsertLine(visit::Game& g, MessageRecord& m) {
  if (m.lineCount == 0) return g.door.WriteLine("No lines in message. Use Continue instead.");
  if (m.lineCount >= kMaxTextLines) return g.door.WriteLine(kNoMoreLines);
  const int n = AskLineNumber(g, "Insert before what line", m);
  if (n == 0) return g.door.WriteLine(kInvalidLine);
  const std::string text = ReadFieldLine(g, "Enter text on the line below. 77 characters max length");
  // Runs from the end down so that no line is overwritten before it has moved. With three lines
  // and n = 2, index 2 goes to 3 and index 1 to 2, which frees index 1 for the new text.
  for (int i = m.lineCount; i >= n; --i)
    m.lines[static_cast<std::size_t>(i)] = std::move(m.lines[static_cast<std::size_t>(i - 1)]);
  m.lines[static_cast<std::size_t>(n - 1)] = text;
  ++m.lineCount;
}

void DeleteLine(visit::Game& g, MessageRecord& m) {
  if (m.lineCount == 0) return g.door.WriteLine("No lines in message to delete.");
  const int n = AskLineNumber(g, "Delete line number", m);
  if (n == 0) return g.door.WriteLine(kInvalidLine);
  for (int i = n; i < m.lineCount; ++i)
    m.lines[static_cast<std::size_t>(i - 1)] = std::move(m.lines[static_cast<std::size_t>(i)]);
  // The place given up may hold a moved-from string or the deleted last line, so it is cleared as
  // the count drops.
  m.lines[static_cast<std::size_t>(--m.lineCount)].clear();
}

void EditLine(visit::Game& g, MessageRecord& m) {
  if (m.lineCount == 0) return g.door.WriteLine("No lines in message to edit.");
  const int n = AskLineNumber(g, "Edit line number", m);
  if (n == 0) return g.door.WriteLine("Invalid line number");
  // The old text is replaced whatever is entered: an empty reply makes the line empty.
  m.lines[static_cast<std::size_t>(n - 1)] =
      ReadFieldLine(g, "Re-enter line below. 77 characters max.");
}

void ListLines(visit::Game& g, const MessageRecord& m) {
  g.door.ClearScreen();
  for (int n = 1; n <= m.lineCount; ++n) {
    g.door.SetColor(DefaultColor(g));
    g.door.WriteText(LinePrefix(n));
    g.door.SetColor(kValueColor);
    g.door.WriteLine(Printable(WithoutCr(m.lines[static_cast<std::size_t>(n - 1)])));
  }
  g.door.SetColor(DefaultColor(g));
}

// Works in a fixed order: line ends first, then the trailer, then the message area. The trailer
// has to come last because the loop treats the last text line differently from the others.
void SaveMessage(visit::Game& g, MessageRecord& m) {
  g.door.WriteLine("Saving message....");
  for (int i = 0; i < m.lineCount; ++i) {
    std::string& line = m.lines[static_cast<std::size_t>(i)];
    // Wrapped, inserted and edited lines have no '\r' yet. Each line but the last gets one, so the
    // line breaks stay where the writer saw them. The last keeps the end it has, and the trailer
    // opens with a line holding only '\r'.
    if (i + 1 < m.lineCount && (line.empty() || line.back() != '\r')) line += '\r';
    // A typed SEEN-BY line would be hidden by readers and dropped by tossers.
    if (const std::string upper = doorkit::UpperCase(line);
        upper.starts_with("SEEN-BY") || upper.starts_with("SEEN_BY"))
      line.insert(0, " ");
  }
  AddTrailer(g, m);
  const auto base = OpenGameArea(g);
  // OpenGameArea has already told the player why.
  if (base == nullptr) return;
  if (base->AddMessage(m) == 0)
    visit::Refuse(g.door, "The message area is full; the message was not saved.");
}

// Shared by typing and display, so both agree on what a terminal must not receive. Line ends count
// as control characters too.
bool IsControlKey(std::uint8_t key) { return key < ' ' || key == kDelete; }

void ContinueLines(visit::Game& g, MessageRecord& m) {
  if (m.lineCount >= kMaxTextLines)
    g.door.WriteLine(kNoMoreLines);
  else
    EnterLines(g, m);
}

// The message exists only in WriteMail's local record until it is saved, so there is nothing to
// undo.
void AbortMessage(visit::Game& g, MessageRecord&) { g.door.WriteLine("Message aborted."); }

// The prompt names the commands, so none has a help line.
constexpr std::array<visit::MenuCommand<visit::Game&, MessageRecord&>, 7> kCommands = {{
    {"C", "", ContinueLines},
    {"I", "", InsertLine},
    {"D", "", DeleteLine},
    {"E", "", EditLine},
    {"L", "", [](visit::Game& g, MessageRecord& m) { ListLines(g, m); }},
    {"S", "", SaveMessage, true},
    {"A", "", AbortMessage, true},
}};

}  // namespace

// Reads key by key into `line`, while `m` holds the finished lines only. Entry ends at Enter on an
// empty line, which is not stored, or when the last permitted line is finished.
void EnterLines(visit::Game& g, MessageRecord& m) {
  doorkit::Door& door = g.door;
  auto end = [&] {
    door.SetColor(DefaultColor(g));
    door.WriteLine("");
  };
  if (m.lineCount >= kMaxTextLines) {
    door.WriteLine("Message line limit has been reached.");
    return end();
  }
  int n = m.lineCount + 1;  // the line being typed
  std::string line;
  // Opens line `n` on the screen with the word carried over from the line before, if there was
  // one, so that `line` and the screen start out equal.
  auto startLine = [&](std::string carried) {
    door.SetColor(DefaultColor(g));
    door.WriteText(LinePrefix(n));
    door.SetColor(kValueColor);
    door.WriteText(carried);
    line = std::move(carried);
  };
  // Stores the line being typed; false when it was the last one the text may hold.
  auto finishLine = [&](std::string carried) {
    m.lines[static_cast<std::size_t>(n - 1)] = line;
    m.lineCount = n;
    door.WriteLine("");
    // Tested after storing, so the last line is kept and no prefix appears for a line that cannot
    // be typed.
    if (n == kMaxTextLines) {
      door.WriteLine("Message line limit has been reached.");
      return false;
    }
    ++n;
    startLine(std::move(carried));
    return true;
  };

  startLine("");
  for (;;) {
    const std::uint8_t key = door.ReadKey();
    // Rubs out within the current line only. At its start the key does nothing, and finished lines
    // are changed with the Edit command.
    if (key == kBackspace || key == kDelete) {
      if (!line.empty()) {
        line.pop_back();
        door.WriteText("\b \b");
      }
      continue;
    }
    if (key == kEnter) {
      // A line of blanks is not empty, so it is stored as text and entry goes on.
      if (line.empty()) break;
      // Marks an end the writer chose. A line that wraps is stored without it.
      line += '\r';
      if (!finishLine("")) break;
      continue;
    }
    // Control keys would reach every reader's terminal as they are: not taken.
    if (IsControlKey(key)) continue;
    line += static_cast<char>(key);
    door.WriteText(std::string(1, static_cast<char>(key)));
    // 72 characters fit; the 73rd, whichever it is, finishes the line.
    if (line.size() <= kTypedLineLength) continue;
    std::string carried;
    const auto blank = line.rfind(' ');
    // On the text's last line nothing is carried away: it keeps every typed character.
    if (n < kMaxTextLines && blank != std::string::npos && blank >= kWrapColumn) {
      // Example: 65 letters, a blank and "wrapped" make 73 characters with the blank at index 65.
      // "wrapped" moves to the next line and this one keeps its 65 letters.
      carried = line.substr(blank + 1);
      std::string erase;
      for (std::size_t i = 0; i < carried.size(); ++i) erase += "\b \b";
      door.WriteText(erase);
      // Drops the blank along with the carried word, as the line break takes its place.
      line.resize(blank);
    }
    // Without a usable blank `carried` is empty: the line keeps all 73 characters and the next one
    // starts empty.
    if (!finishLine(std::move(carried))) break;
  }
  end();
}

void AddTrailer(visit::Game& g, MessageRecord& m) {
  // kMaxTextLines keeps four places free, so the whole trailer fits behind the longest text. The
  // count is tested again for each line so that the array cannot be overrun.
  for (const std::string& line : {std::string("\r"), std::string("--- Vantrel II\r"),
                                  std::string("\r"), " * Origin: " + g.config.originLine + "\r"})
    if (m.lineCount < kMessageLines) m.lines[static_cast<std::size_t>(m.lineCount++)] = line;
}

void WriteMail(visit::Game& g, const std::string& to, const std::string& subject) {
  doorkit::Door& door = g.door;
  // Opened only to learn whether mail works before the player types anything. The result is
  // dropped at once, and SaveMessage opens the area again.
  if (OpenGameArea(g) == nullptr) return;
  // The sender's alias is taken from this fresh record.
  g.store.LoadCurrentPlayer();
  MessageRecord m;
  door.ClearScreen();
  Label(g, "   From: ");
  m.from = Alias(g);
  door.WriteLine(m.from);

  Label(g, "     To: ");
  if (!to.empty()) {
    m.to = doorkit::ProperName(to);
    door.WriteLine(m.to);
  } else {
    m.to = doorkit::ProperName(door.InputField(30, false));
  }

  Label(g, "Subject: ");
  if (!subject.empty()) {
    m.subject = subject;
    // "RE:" counts anywhere in the subject and in either case, so repeated replies do not pile up
    // prefixes.
    if (doorkit::UpperCase(subject).find("RE:") == std::string::npos) m.subject = "Re: " + subject;
    // The cut comes after the prefix: a subject of 72 characters keeps its first 68 behind "Re: ".
    m.subject.resize(std::min<std::size_t>(m.subject.size(), 72));
    door.WriteLine(m.subject);
  } else {
    m.subject = door.InputField(50, false);
  }

  m.date = NodeTimeText(door.clock().Now()).substr(0, 20);
  Label(g, "   Date: ");
  door.WriteLine(PrintableDate(m.date));

  Label(g, "Private: ");
  const std::string answer = door.ReadLine();
  door.SetColor(7);
  // Only the first letter counts. Any other answer, or none, leaves the message public.
  if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) m.attributes = kPrivateMessage;

  door.WriteLine("");
  door.WriteLine("Enter text now. Type a blank line to exit entry mode.");
  EnterLines(g, m);

  for (;;) {
    const std::string command = visit::AskUpper(
        door, "Enter: Cont, Edit, Del, Ins, List, Visual, Save, Abort ? ", 3);
    // Save and Abort end the loop; after the other commands the prompt returns with the same
    // message.
    if (!visit::RunCommand(kCommands, command, g, m)) return;
  }
}

void WriteMail(visit::Game& g) { WriteMail(g, "", ""); }

std::unique_ptr<MessageBase> OpenGameArea(visit::Game& g) {
  // Once the switch is set no further attempt is made to open the area, so the error is reported
  // once and later calls go straight to the refusal.
  if (!g.Kept<MailSwitch>().off) {
    try {
      return OpenMessageBase(g.config.fidoFormat ? MessageFormat::kFido : MessageFormat::kOwn,
                             g.config.messageDir, g.store.nodeNumber());
    } catch (const doorkit::FatalFileError& e) {
      // A bad MSGPATH is the sysop's to mend; the game goes on without mail.
      g.Kept<MailSwitch>().off = true;
      const std::string report = doorkit::RuntimeErrorReport(e);
      g.door.LocalWriteLine("Mail switched off: " + report);
      std::fprintf(stderr, "Mail switched off: %s\n", report.c_str());
      g.door.log().Write("Mail switched off: " + report);
    }
  }
  visit::Refuse(g.door, "Mail is switched off for this visit: the message area cannot be used.");
  return nullptr;
}

std::string Printable(std::string_view text) {
  std::string shown(text);
  // The cast matters where char is signed: a character above 127 would be negative, pass for a
  // control key and be shown as ".".
  for (char& c : shown)
    if (IsControlKey(static_cast<std::uint8_t>(c))) c = '.';
  return shown;
}

}  // namespace comms
