// The mail reader, the privacy rule and the new-mail count at logon.
#include <algorithm>
#include <string>

#include "comms/mail.h"
#include "comms/message_base_coding.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace comms {
namespace {

constexpr std::uint8_t kLabelColor = 2;
constexpr std::uint8_t kValueColor = 15;

// lastMailRead holds a 16-bit message number.
int LastMailRead(const store::PlayerRecord& player) {
  // Going through the unsigned type keeps numbers above 32767 positive: a stored -25536 reads back
  // as 40000.
  return static_cast<std::uint16_t>(player.lastMailRead);
}

void HeaderLine(doorkit::Door& door, const char* label, const std::string& value) {
  door.SetColor(kLabelColor);
  door.WriteText(label);
  door.SetColor(kValueColor);
  door.WriteLine(value);
}

}  // namespace

// Strips the character 0 that ends a stored date, so that Printable does not get it as part of the
// text.
std::string PrintableDate(std::string date) {
  while (!date.empty() && date.back() == '\0') date.pop_back();
  return date;
}

// Decides for the player in g.store.player, so that record must be loaded first. A private message
// is open to its sender, matched by alias alone, and to its addressee, matched by alias or BBS
// name, without regard to case.
bool MayReadMessage(visit::Game& g, std::uint16_t attributes, const std::string& from,
                    const std::string& to) {
  if ((attributes & kPrivateMessage) == 0) return true;
  const std::string alias = doorkit::UpperCase(g.store.player.alias.str());
  const std::string recipient = doorkit::UpperCase(to);
  return alias == doorkit::UpperCase(from) || alias == recipient ||
         doorkit::UpperCase(g.store.player.bbsName.str()) == recipient;
}

bool IsControlLine(const std::string& line) { return IsControlText(line); }

// Moves n at least one step before testing, so a caller may pass first - 1 to begin at first. Past
// the end, n becomes the highest number without a privacy test.
void NextReadable(visit::Game& g, MessageBase& base, int& n) {
  MessageRecord header;
  for (;;) {
    ++n;
    // Asked again at each step, so a message stored while the player reads can still be reached.
    const int high = base.HighestMessage();
    if (n > high) {
      n = high;
      return;
    }
    base.ReadMessageHeader(n, header);
    if (MayReadMessage(g, header.attributes, header.from, header.to)) return;
  }
}

// The mirror of NextReadable: it stops at the area's first number, again whoever may read that
// one.
void PrevReadable(visit::Game& g, MessageBase& base, int& n) {
  MessageRecord header;
  for (;;) {
    --n;
    if (n < base.FirstMessage()) {
      n = base.FirstMessage();
      return;
    }
    base.ReadMessageHeader(n, header);
    if (MayReadMessage(g, header.attributes, header.from, header.to)) return;
  }
}

void ShowMessage(visit::Game& g, MessageBase& base, int n) {
  doorkit::Door& door = g.door;
  door.ClearScreen();
  MessageRecord m;
  base.ReadMessage(n, m);
  // Tested here as well because the stored mark, or a stop at either end, can lead to a message
  // the player may not read.
  if (!MayReadMessage(g, m.attributes, m.from, m.to)) {
    visit::Refuse(door, "Message is private.");
  } else {
    door.SetColor(kLabelColor);
    door.WriteText("    Num: ");
    door.SetColor(kValueColor);
    door.WriteText(std::to_string(n));
    door.SetColor(kLabelColor);
    visit::PadToColumn(door, 40);
    door.SetColor(kValueColor);
    door.WriteLine("   Date: " + Printable(PrintableDate(m.date)));
    HeaderLine(door, "   From: ", Printable(m.from));
    HeaderLine(door, "     To: ", Printable(m.to));
    HeaderLine(door, "Subject: ", Printable(m.subject));
    door.SetColor(9);
    door.WriteLine(std::string(72, '-'));
    door.SetColor(7);
    for (int i = 0; i < m.lineCount; ++i)
      if (const std::string& line = m.lines[static_cast<std::size_t>(i)]; !IsControlLine(line))
        door.WriteLine(Printable(line));
  }
  door.SetColor(door.DefaultColor());
}

void ReadMail(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Read Mail>");
  g.store.LoadCurrentPlayer();
  const auto base = OpenGameArea(g);
  if (base == nullptr) return;
  const int high = base->HighestMessage();
  const int first = base->FirstMessage();
  if (high < first) return visit::Refuse(door, "There are no messages present.");
  // A mark above the area is lowered: mark 9 with one message opens message 1.
  int current = std::min(LastMailRead(g.store.player), high);
  // A new player, or a mark on the tosser's high-water mark: the first one he may read.
  if (current < first) {
    // NextReadable steps before it looks. In a FidoNet area first is 2, so current becomes 1 and
    // message 2 is tested first.
    current = first - 1;
    NextReadable(g, *base, current);
  }
  // Lives outside the loop so that an empty answer repeats the last direction.
  bool forward = true;
  for (;;) {
    ShowMessage(g, *base, current);
    door.SetColor(3);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(
        door,
        "Read Messages [" + std::to_string(current) + ",1.." +
            std::to_string(base->HighestMessage()) + "] [N]ext, [P]rev, [R]eply, [Q]uit ? ",
        3);
    if (answer == "N" || answer == "P") forward = answer == "N";
    if (answer == "N" || answer == "P" || answer.empty()) {
      if (forward)
        NextReadable(g, *base, current);
      else
        PrevReadable(g, *base, current);
    } else if (answer == "R") {
      // The sender and subject are enough for a reply, so only the header is read; afterwards the
      // same message is shown again.
      MessageRecord header;
      base->ReadMessageHeader(current, header);
      WriteMail(g, header.from, header.subject);
    } else if (answer == "Q") {
      break;
    }
  }
  // Reached only through Q. The mark becomes the message being shown, even if that is lower than
  // the old mark.
  g.store.UpdateCurrentPlayer([current](store::PlayerRecord& p) {
    p.lastMailRead = static_cast<std::int16_t>(static_cast<std::uint16_t>(current));
  });
}

// Returns -1 when the area cannot be opened, which ShowMailNotice tells apart from 0, no new mail.
// The mark is left as it was.
int CountNewMail(visit::Game& g) {
  g.store.LoadCurrentPlayer();
  const auto base = OpenGameArea(g);
  if (base == nullptr) return -1;
  const int high = base->HighestMessage();
  int count = 0;
  // Keeps the start inside the area: mark 40 with five messages gives the empty range 6..5, and
  // mark 0 in a FidoNet area starts at 2.
  const int after = std::max(std::min(LastMailRead(g.store.player), high), base->FirstMessage() - 1);
  base->ForEachMessageHeader(after + 1, high, [&](int, const MessageRecord& header) {
    if (header.IsDeleted()) return;  // a gap is nobody's new mail
    if (MayReadMessage(g, header.attributes, header.from, header.to)) ++count;
  });
  return count;
}

}  // namespace comms
