#pragma once
// The mail editor and reader over the game's message area, and the new-mail count at
// logon. Each entry point opens the area named by MSGPATH in the format FIDOFORMAT
// chooses.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "comms/message_base.h"

struct Game;

namespace comms {

// A message text holds at most this many lines; saving adds the four trailer lines.
inline constexpr int kMaxTextLines = kMessageLines - 4;

// The area of g.config (directory and format). When it cannot be used, the caller is
// told, the sysop gets the error on the local screen and stderr the first time, and
// mail stays off for the visit: nullptr.
std::unique_ptr<MessageBase> OpenGameArea(Game& g);
// Message text as a terminal may receive it: control characters (an escape sequence,
// a bell) become ".".
std::string Printable(std::string_view text);

// The editor: an empty `to` or `subject` is asked for; a reply passes the sender and
// subject of the message answered.
void WriteMail(Game& g, const std::string& to, const std::string& subject);
// A new message ("E" in the computer menu).
void WriteMail(Game& g);
// Line entry from the end of the text, with word wrap.
void EnterLines(Game& g, MessageRecord& message);
// The blank line, tear line, blank line and origin line every saved message ends with.
void AddTrailer(Game& g, MessageRecord& message);

// The reader ("R" in the computer menu), from the player's last-read mark.
void ReadMail(Game& g);
void ShowMessage(Game& g, MessageBase& base, int n);
// The next (previous) message the player may read; stays at the last (first).
void NextReadable(Game& g, MessageBase& base, int& n);
void PrevReadable(Game& g, MessageBase& base, int& n);
// Public, or private and from the player, or to him by his alias or his BBS name.
bool MayReadMessage(Game& g, std::uint16_t attributes, const std::string& from,
                    const std::string& to);
// Tear, origin, kludge, SEEN-BY, PATH and AREA lines: not shown to the reader.
bool IsControlLine(const std::string& line);

// The date text without its final character 0, which a terminal has no use for.
std::string PrintableDate(std::string date);

// Messages after the player's mark that the reader would show him; -1 with mail off.
int CountNewMail(Game& g);

}  // namespace comms
