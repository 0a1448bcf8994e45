// The mail reader, the privacy rule and the new-mail count at logon.
#include <algorithm>
#include <string>

#include "comms/mail.h"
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
  return static_cast<std::uint16_t>(player.lastMailRead);
}

void HeaderLine(doorkit::Door& door, const char* label, const std::string& value) {
  door.SetColor(kLabelColor);
  door.WriteText(label);
  door.SetColor(kValueColor);
  door.WriteLine(value);
}

}  // namespace

std::string PrintableDate(std::string date) {
  while (!date.empty() && date.back() == '\0') date.pop_back();
  return date;
}

bool MayReadMessage(Game& g, std::uint16_t attributes, const std::string& from,
                    const std::string& to) {
  if ((attributes & kPrivateMessage) == 0) return true;
  const std::string alias = doorkit::UpperCase(g.store.player.alias.str());
  return alias == doorkit::UpperCase(from) || alias == doorkit::UpperCase(to);
}

bool IsControlLine(const std::string& line) {
  const std::string upper = doorkit::UpperCase(line);
  for (const char* mark : {"\x01", " * ORIGIN", "SEEN-BY", "SEEN_BY", "PATH", "AREA", "---"})
    if (upper.find(mark) < 4) return true;
  return false;
}

void NextReadable(Game& g, MessageBase& base, int& n) {
  MessageRecord header;
  for (;;) {
    ++n;
    const int high = base.HighestMessage();
    if (n > high) {
      n = high;
      return;
    }
    base.ReadMessageHeader(n, header);
    if (MayReadMessage(g, header.attributes, header.from, header.to)) return;
  }
}

void PrevReadable(Game& g, MessageBase& base, int& n) {
  MessageRecord header;
  for (;;) {
    --n;
    if (n <= 0) {
      n = 1;
      return;
    }
    base.ReadMessageHeader(n, header);
    if (MayReadMessage(g, header.attributes, header.from, header.to)) return;
  }
}

void ShowMessage(Game& g, MessageBase& base, int n) {
  doorkit::Door& door = g.door;
  door.ClearScreen();
  MessageRecord m;
  base.ReadMessage(n, m);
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
    door.WriteLine("   Date: " + PrintableDate(m.date));
    HeaderLine(door, "   From: ", m.from);
    HeaderLine(door, "     To: ", m.to);
    HeaderLine(door, "Subject: ", m.subject);
    door.SetColor(9);
    door.WriteLine(std::string(72, '-'));
    door.SetColor(7);
    for (int i = 0; i < m.lineCount; ++i)
      if (const std::string& line = m.lines[static_cast<std::size_t>(i)]; !IsControlLine(line))
        door.WriteLine(line);
  }
  door.SetColor(door.config.defaultColor);
}

void ReadMail(Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Read Mail>");
  g.store.LoadCurrentPlayer();
  const auto base = OpenGameArea(g);
  const int high = base->HighestMessage();
  if (high == 0) return visit::Refuse(door, "There are no messages present.");
  int current = std::clamp(LastMailRead(g.store.player), 1, high);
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
      MessageRecord header;
      base->ReadMessageHeader(current, header);
      WriteMail(g, header.from, header.subject);
    } else if (answer == "Q") {
      break;
    }
  }
  g.store.LoadCurrentPlayer();
  g.store.player.lastMailRead = static_cast<std::int16_t>(static_cast<std::uint16_t>(current));
  g.store.SaveCurrentPlayer();
}

int CountNewMail(Game& g) {
  g.store.LoadCurrentPlayer();
  const auto base = OpenGameArea(g);
  const int high = base->HighestMessage();
  const std::string alias = doorkit::UpperCase(g.store.player.alias.str());
  const std::string bbsName = doorkit::UpperCase(g.store.player.bbsName.str());
  int count = 0;
  MessageRecord header;
  for (int n = std::min(LastMailRead(g.store.player), high) + 1; n <= high; ++n) {
    base->ReadMessageHeader(n, header);
    if (header.IsDeleted()) continue;  // a gap is nobody's new mail
    const std::string to = doorkit::UpperCase(header.to);
    if (to == alias || to == bbsName || (header.attributes & kPrivateMessage) == 0) ++count;
  }
  return count;
}

}  // namespace comms
