// bulletin [--format ansi|ascii|html] [--output FILE]: the rankings and the news as a
// file for a board's menus, read from the data files without changing them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "admin/bulletin.h"
#include "admin/command_helpers.h"
#include "admin/display_text.h"
#include "store/captain_rankings.h"
#include "doorkit/text_helpers.h"

namespace admin {
namespace {

// Puts a comma before each group of three digits, working from the right: 1234567 becomes 1234,567
// at position 4 and 1,234,567 at position 1. The sign is set aside first, so -123456 gives
// -123,456 and never a comma right after the minus.
std::string Grouped(store::Comp value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return (value < 0 ? "-" : "") + digits;
}

// Pads on the left to `width`; longer text is returned whole, not cut.
std::string Right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Text for a terminal: control bytes shown as dots so no name can drive the screen;
// for plain ASCII, the PC's own characters as well.
std::string Printable(std::string_view cp437, bool ascii) {
  std::string out(cp437);
  for (char& c : out) {
    // Plain char may be signed, which would make bytes above 127 negative and let them pass for
    // control bytes.
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 32 || byte == 127 || (ascii && byte > 127)) c = '.';
  }
  return out;
}

// Converts to UTF-8 before escaping. Going byte by byte is fine after that, since the bytes of a
// multi-byte UTF-8 character are all above 127 and cannot match one of the four escaped signs.
std::string Html(std::string_view cp437) {
  std::string out;
  for (const char c : Utf8FromCp437(cp437)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The columns take 5, 2, 30, 15 and 10 places, 62 in all. The name is still code page 437 here,
// one byte to a character, so its size is its width on the screen; a name over 30 pushes the later
// columns right.
std::string Row(const std::string& place, std::string name, const std::string& worth, const std::string& rank) {
  if (name.size() < 30) name.append(30 - name.size(), ' ');
  return Right(place, 5) + "  " + name + Right(worth, 15) + Right(rank, 10);
}

std::string Row(const RankedPlayer& p) {
  return Row(std::to_string(p.place), p.name, Grouped(p.worth), Grouped(p.rank));
}

// Colour codes are added outside Printable, which would turn their escape byte into a dot. Without
// `ansi` the colour helper gives empty strings, so both formats share one layout.
std::string TextBulletin(const Bulletin& b, bool ansi) {
  const auto colour = [&](const char* code) { return ansi ? std::string("\x1b[") + code + "m" : std::string(); };
  std::ostringstream out;
  out << colour("0;1;35") << "Vantrel II player rankings, " << b.when << "\r\n\r\n";
  out << colour("0;32") << Row("Place", "Name", "Worth", "Rank (%)") << "\r\n"
      << Row("=====", std::string(30, '='), std::string(13, '='), std::string(8, '=')) << "\r\n"
      << colour("0;1;37");
  for (const RankedPlayer& p : b.rankings) out << Printable(Row(p), !ansi) << "\r\n";
  if (b.rankings.empty()) out << "  Nobody has a ship in the galaxy yet.\r\n";
  out << "\r\n" << colour("0;1;35") << "The galactic news\r\n\r\n" << colour("0;36");
  for (const std::string& line : b.news) out << Printable(line, !ansi) << "\r\n";
  if (b.news.empty()) out << "  No news.\r\n";
  // Back to the terminal's default colours, so the bulletin's last colour does not run on into
  // what the board shows next.
  out << colour("0");
  return out.str();
}

std::string HtmlBulletin(const Bulletin& b) {
  std::ostringstream out;
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<title>Vantrel II rankings</title>\n</head>\n<body>\n"
      << "<h1>Vantrel II player rankings</h1>\n<p>" << Html(b.when) << "</p>\n"
      << "<table>\n<tr><th>Place</th><th>Name</th><th>Worth</th><th>Rank (%)</th></tr>\n";
  for (const RankedPlayer& p : b.rankings)
    out << "<tr><td>" << p.place << "</td><td>" << Html(p.name) << "</td><td>" << Grouped(p.worth) << "</td><td>"
        << Grouped(p.rank) << "</td></tr>\n";
  out << "</table>\n<h2>The galactic news</h2>\n<pre>\n";
  for (const std::string& line : b.news) out << Html(line) << '\n';
  out << "</pre>\n</body>\n</html>\n";
  return out.str();
}

}  // namespace

Bulletin ReadBulletin(const Snapshot& s, const store::GameConfig& config) {
  Bulletin b;
  const auto colonyAt = [&s](int n) -> const store::ColonyRecord& { return s.colonies[std::size_t(n)]; };
  // Places simply count up in the order RankCaptains returns, so two players of equal worth still
  // get different places.
  int place = 0;
  for (store::RankedCaptain& c : store::RankCaptains(s, config.probeCost, config.torpedoCost, colonyAt))
    b.rankings.push_back({++place, c.player, std::move(c.name), c.worth, c.rank});
  b.news = ReadNewsLines(s.directory);
  b.when = LocalTimeText("%Y-%m-%d %H:%M");
  return b;
}

std::string FormatBulletin(const Bulletin& b, BulletinFormat format) {
  switch (format) {
    case BulletinFormat::kAnsi: return TextBulletin(b, true);
    case BulletinFormat::kAscii: return TextBulletin(b, false);
    case BulletinFormat::kHtml: return HtmlBulletin(b);
  }
  // Reached only with a value outside the enum; each named format returns from the switch.
  return {};
}

int BulletinCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("bulletin takes no arguments (but --format and --output)");
  // The format is checked before the snapshot is opened, so a mistyped one costs no reading and
  // leaves no file.
  const std::string name = c.line.Option("format").value_or("ansi");
  BulletinFormat format;
  if (name == "ansi") format = BulletinFormat::kAnsi;
  else if (name == "ascii") format = BulletinFormat::kAscii;
  else if (name == "html") format = BulletinFormat::kHtml;
  else return c.Usage("--format is ansi, ascii or html, not " + name);
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  const std::string text = FormatBulletin(ReadBulletin(*s, ReadGameConfigOf(c.directory())), format);
  const auto output = c.line.Option("output");
  if (!output) {
    c.out << text;
    return kOk;
  }
  // Built beside the file and renamed over it, so a caller never sees half a bulletin.
  const std::string building = *output + ".new" + std::to_string(::getpid());
  {
    // Binary mode keeps the line ends exactly as the formatter wrote them.
    std::ofstream file(building, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a full disk may show only now; the test has to
    // come after it.
    file.close();
    if (!file) {
      std::remove(building.c_str());
      return c.Refuse(*output + ": cannot write");
    }
  }
  // Until the rename succeeds an earlier bulletin under that name stays as it was; on failure just
  // the half-made file is removed.
  if (std::rename(building.c_str(), output->c_str()) != 0) {
    std::remove(building.c_str());
    return c.Refuse(*output + ": cannot write");
  }
  return kOk;
}

}  // namespace admin
