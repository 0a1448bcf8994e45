#pragma once
// The mail editor and reader over the game's message area, and the new-mail count at
// logon. Each entry point opens the area named by MSGPATH in the format FIDOFORMAT
// chooses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "comms/message_base.h"

namespace visit {
struct Game;
}

namespace comms {

// A message text holds at most this many lines; saving adds the four trailer lines.
inline constexpr int kMaxTextLines = kMessageLines - 4;

// Kept by the visit: once the area has failed, no mail for the rest of it.
struct MailSwitch {
  bool off = false;
};

// The area of g.config (directory and format). When it cannot be used, the caller is
// told, the sysop gets the error on the local screen and stderr the first time, and
// mail stays off for the visit: nullptr.
std::unique_ptr<MessageBase> OpenGameArea(visit::Game& g);
// Message text as a terminal may receive it: control characters (an escape sequence,
// a bell) become ".".
std::string Printable(std::string_view text);

// The editor: an empty `to` or `subject` is asked for; a reply passes the sender and
// subject of the message answered.
void WriteMail(visit::Game& g, const std::string& to, const std::string& subject);
// A new message ("E" in the computer menu).
void WriteMail(visit::Game& g);
// Line entry from the end of the text, with word wrap.
void EnterLines(visit::Game& g, MessageRecord& message);
// The blank line, tear line, blank line and origin line every saved message ends with.
void AddTrailer(visit::Game& g, MessageRecord& message);

// The reader ("R" in the computer menu), from the player's last-read mark.
void ReadMail(visit::Game& g);
void ShowMessage(visit::Game& g, MessageBase& base, int n);
// The next (previous) message the player may read; stays at the last (first).
void NextReadable(visit::Game& g, MessageBase& base, int& n);
void PrevReadable(visit::Game& g, MessageBase& base, int& n);
// Public, or private and from the player, or to him by his alias or his BBS name.
bool MayReadMessage(visit::Game& g, std::uint16_t attributes, const std::string& from,
                    const std::string& to);
// Tear, origin, kludge, SEEN-BY, PATH and AREA lines: not shown to the reader.
bool IsControlLine(const std::string& line);

// The date text without its final character 0, which a terminal has no use for.
std::string PrintableDate(std::string date);

// Messages after the player's mark that the reader would show him; -1 with mail off.
int CountNewMail(visit::Game& g);

}  // namespace comms
