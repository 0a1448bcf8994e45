/*
 * Builds a web page of player rankings straight from the game's data files. ReadScoreboard loads
 * the files into memory, works out each player's worth from credits, probes, devices and colonies,
 * sorts and ranks the entries, and adds the league table and the latest news. ScoreboardPage then
 * turns the resulting Scoreboard into HTML without touching a file, so the two halves meet only in
 * that struct. Names and news lines stay in code page 437 until the page is written, where
 * AppendEscaped converts them to UTF-8 and escapes markup in one step.
 */
#include "host/web_scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>

#include "doorkit/cp437.h"
#include "doorkit/text_helpers.h"
#include "host/game_control.h"
#include "store/coding.h"
#include "store/game_config.h"
#include "store/game_text.h"
#include "store/records.h"

namespace host {

namespace {

// Counted in bytes, which are whole characters here because a name is still in code page 437 when
// it is cut.
constexpr std::size_t kNameLength = 25;
constexpr std::int16_t kHasShip = 1;
// The store's flag numbers count from 1, so flag k is bit k - 1: a flag numbered 3 would have the
// mask 4.
constexpr std::int16_t kColonyOrPort = (1 << (store::kFlagColony - 1)) | (1 << (store::kFlagPort - 1));
// Larger than any file of the game: a file that has grown past it is not read.
constexpr off_t kMaxFileBytes = 4 << 20;

// A data file read whole, opened read-only; empty when it is missing or unreadable.
std::vector<std::uint8_t> ReadWhole(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  // The size is checked before the buffer is sized from it, and anything but a regular file is
  // refused.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // pread may return less than was asked for, so the loop goes on from `got`. A result of 0
    // means the file ended early, a negative one an error; both end the loop.
    while (got < bytes.size()) {
      const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // Cut to what really arrived, so RecordAt finds a file that shrank too short instead of
    // decoding the zero bytes the first resize put there. If 1000 bytes were expected and 600
    // came, 600 remain.
    bytes.resize(got);
  }
  close(fd);
  return bytes;
}

// Record `n` of a file read whole; false when the file is too short to hold it.
template <typename Record>
bool RecordAt(const std::vector<std::uint8_t>& file, int n, Record& rec) {
  // The number is used unshifted, so record 0 has a place in the file: with records of 100 bytes,
  // record 3 is bytes 300 to 399 and needs a file of at least 400. A negative n gives a
  // meaningless offset here, but the next line refuses it before it is used.
  const std::size_t at = static_cast<std::size_t>(n) * Record::kEncodedSize;
  if (n < 0 || at + Record::kEncodedSize > file.size()) return false;
  rec.Decode(std::span<const std::uint8_t, Record::kEncodedSize>(file.data() + at, Record::kEncodedSize));
  return true;
}

// Gives 0 both when the file is too short and when the stored number is out of range, so the
// caller need test only for 0. Unlike the files RecordAt reads, this one has no entry 0: player 1
// is at byte 0, player 3 at byte 4. n must be at least 1.
int PlayerSector(const std::vector<std::uint8_t>& positions, int n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * 2;
  if (at + 2 > positions.size()) return 0;
  const int sector = store::GetShort(positions, at);
  return sector >= 0 && sector <= store::kSectorCount ? sector : 0;
}

std::string In(const std::string& directory, const char* name) { return directory + "/" + name; }

using ColonyTotals = std::array<long double, store::kPlayerCount + 1>;

// Sums colony values by owner, with slot n for player n and slot 0 unused. The value stored in
// COLVAL.VTL is taken where there is one; torpedoCost matters only for a colony that has to be
// valued here, and that result is not written back.
ColonyTotals CollectColonyTotals(const std::string& directory, store::Comp torpedoCost) {
  const std::vector<std::uint8_t> sectors = ReadWhole(In(directory, "SECTORS.VTL"));
  const std::vector<std::uint8_t> values = ReadWhole(In(directory, "COLVAL.VTL"));
  std::vector<std::uint8_t> colonies;  // read only when a value was never worked out
  ColonyTotals totals{};
  for (int n = 1; n <= store::kSectorCount; ++n) {
    store::SectorRecord sector;
    if (!RecordAt(sectors, n, sector) || (sector.contents & kColonyOrPort) == 0) continue;
    store::ColonyValueRecord value;
    if (!RecordAt(values, n, value)) continue;
    // Every computed value includes a base, so 0 means it was never worked out.
    if (value.value == 0) {
      // Being empty doubles as the mark for "not read yet", so the file is loaded at the first
      // colony that needs it and then kept for the rest.
      if (colonies.empty()) colonies = ReadWhole(In(directory, "COLONY.VTL"));
      store::ColonyRecord colony;
      if (!RecordAt(colonies, n, colony)) continue;
      value.value = store::ColonyValue(colony, torpedoCost);
      // Owner and value must come from the same record, or the worth could be credited to a player
      // the colony record does not name.
      value.owner = colony.owner;
    }
    // Also guards the index below: an owner of 0 or beyond the last player adds to no total.
    if (value.owner < 1 || value.owner > store::kPlayerCount) continue;
    totals[static_cast<std::size_t>(value.owner)] += static_cast<long double>(value.value);
  }
  return totals;
}

// The four markup characters are ASCII, so they can be matched on the raw byte before any
// conversion.
void AppendEscaped(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default: {
        // Where char is signed, bytes from 128 up would be negative and pass the `< 32` test
        // below, turning accented letters into dots.
        const auto byte = static_cast<std::uint8_t>(c);
        // Control characters would be no text; they show as the dots the game shows.
        const char32_t code = byte < 32 || byte == 127 ? U'.' : doorkit::Cp437ToUnicode(byte);
        // UTF-8 by hand, in one, two or three bytes. Byte 0x82 is U+00E9 and becomes C3 A9; byte
        // 0xDB is U+2588 and becomes E2 96 88. No code page 437 character needs a fourth byte.
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
      }
    }
  }
}

std::string Escaped(std::string_view cp437) {
  std::string out;
  AppendEscaped(out, cp437);
  return out;
}

// The league between boards, as LEAGUE.VTL holds it.
void AppendLeagueSection(std::string& page, const Scoreboard& board) {
  // A board in no league gets no heading either, while a league without scores still gets its
  // heading and a note.
  if (board.league.empty()) return;
  page += "<h2>The ";
  AppendEscaped(page, board.league);
  page += " league</h2>\n";
  if (board.leagueTable.boards.empty()) {
    page += "<p class=\"empty\">No board has sent a score yet.</p>\n";
    return;
  }
  page +=
      "<table>\n<thead><tr><th>Board</th><th class=\"number\">Day</th><th class=\"number\">Players</th>"
      "<th class=\"number\">Worth</th><th>Leading captain</th><th>Last score</th></tr></thead>\n<tbody>\n";
  for (const store::LeagueScore* score : store::RankedBoards(board.leagueTable)) {
    page += "<tr><td>";
    AppendEscaped(page, score->board);
    page += "</td><td class=\"number\">" + std::to_string(score->day) + "</td><td class=\"number\">" +
            std::to_string(score->players) + "</td><td class=\"number\">" + std::to_string(score->worth) +
            "</td><td>";
    // front() on an empty list would be undefined, so a board without captains leaves the cell
    // blank.
    if (!score->captains.empty()) AppendEscaped(page, score->captains.front().name);
    page += "</td><td>" + score->date + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n<table>\n<thead><tr><th>Captain</th><th>Board</th><th class=\"number\">Worth</th>"
          "</tr></thead>\n<tbody>\n";
  for (const store::LeadingCaptain& leader : store::LeadingCaptains(board.leagueTable)) {
    page += "<tr><td>";
    AppendEscaped(page, leader.captain->name);
    page += "</td><td>";
    AppendEscaped(page, leader.board->board);
    page += "</td><td class=\"number\">" + std::to_string(leader.captain->worth) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n";
}

}  // namespace

Scoreboard ReadScoreboard(const std::string& directory) {
  Scoreboard board;
  const GameControl game = ReadGameControl(directory);
  const std::vector<std::uint8_t> players = ReadWhole(In(directory, "USERS.VTL"));
  board.found = game.found;
  // Without a game the rest stays empty, and ScoreboardPage shows only its set-up note.
  if (!board.found) return board;
  const std::vector<std::uint8_t> positions = ReadWhole(In(directory, "USERSEC.VTL"));
  const ColonyTotals totals = CollectColonyTotals(directory, game.torpedoCost);
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    store::PlayerRecord rec;
    // A player counts only with a sector other than 0, a readable record and the ship flag set.
    if (PlayerSector(positions, n) == 0 || !RecordAt(players, n, rec) || (rec.shipFlags & kHasShip) == 0) continue;
    // Summed as a real, so large products cannot overflow Comp, and rounded once at the end.
    // Credits of 1000, 3 probes at 100 and colonies worth 500 give 1800 before devices.
    long double worth = static_cast<long double>(rec.credits) +
                        static_cast<long double>(rec.probes) * static_cast<long double>(game.probeCost) +
                        totals[static_cast<std::size_t>(n)];
    for (const store::DeviceSlot& slot : rec.devices)
      if (slot.kind != 0) worth += static_cast<long double>(store::DeviceValue(slot.kind, slot.deviceClass));
    const store::Comp rounded = store::RoundComp(worth);
    // Dropping worths of 0 and below also keeps the divisor of the rank calculation positive.
    if (rounded <= 0) continue;
    std::string name = doorkit::ProperName(rec.alias.str());
    if (name.size() > kNameLength) name.resize(kNameLength);
    board.rankings.push_back({n, std::move(name), rounded, 0});
  }
  // Stable, so players of equal worth stay in the order of their numbers.
  std::stable_sort(board.rankings.begin(), board.rankings.end(),
                   [](const ScoreEntry& a, const ScoreEntry& b) { return a.worth > b.worth; });
  // The list is sorted, so the first human found is the richest one. The overall leader serves as
  // reference only when no human is ranked.
  store::Comp reference = board.rankings.empty() ? 0 : board.rankings.front().worth;
  for (const ScoreEntry& e : board.rankings) {
    if (e.player > store::kHumanPlayerCount) continue;
    reference = e.worth;
    break;
  }
  // Players above kHumanPlayerCount can pass 100: with the best human at 2000, a worth of 5000
  // ranks 250. An empty list never reaches the division, so its reference of 0 does no harm.
  for (ScoreEntry& e : board.rankings)
    e.rank = store::RoundComp(static_cast<long double>(e.worth) * 100.0L / static_cast<long double>(reference));

  board.league = store::ReadGameConfigQuietly(directory).league;
  if (!board.league.empty()) board.leagueTable = store::ReadLeagueTable(directory);
  if (auto lines = store::ReadTextLines(In(directory, "NEWS.VTL"))) {
    // Index of the first line kept: of 200 lines, 125 to 199 remain. The comparison comes first
    // because the unsigned subtraction would wrap for a shorter file.
    const std::size_t first = lines->size() > kScoreboardNewsLines ? lines->size() - kScoreboardNewsLines : 0;
    board.news.assign(lines->begin() + static_cast<std::ptrdiff_t>(first), lines->end());
  }
  return board;
}

// Works from the struct alone, so the same arguments give the same page. The footer and closing
// tags are written whether or not a game was found.
std::string ScoreboardPage(const Scoreboard& board, const std::string& boardName, int refreshSeconds) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"refresh\" content=\"" +
      std::to_string(refreshSeconds) + "\">\n<title>Vantrel II rankings</title>\n" +
      "<link rel=\"stylesheet\" href=\"scores.css\">\n</head>\n<body>\n<main>\n<h1>" + Escaped(boardName) +
      ": Vantrel II</h1>\n";
  if (!board.found) {
    page += "<p class=\"empty\">The game has not been set up here yet.</p>\n";
  } else {
    page += "<h2>Player rankings</h2>\n";
    if (board.rankings.empty()) {
      page += "<p class=\"empty\">No one is flying yet.</p>\n";
    } else {
      page +=
          "<table>\n<thead><tr><th>Name</th><th class=\"number\">Value</th><th class=\"number\">Rank (%)</th>"
          "</tr></thead>\n<tbody>\n";
      for (const ScoreEntry& e : board.rankings) {
        page += "<tr><td>";
        AppendEscaped(page, e.name);
        page += "</td><td class=\"number\">" + std::to_string(e.worth) + "</td><td class=\"number\">" +
                std::to_string(e.rank) + "</td></tr>\n";
      }
      page += "</tbody>\n</table>\n";
    }
    AppendLeagueSection(page, board);
    page += "<h2>Today's news</h2>\n";
    if (board.news.empty()) {
      page += "<p class=\"empty\">No news at this time.</p>\n";
    } else {
      page += "<ul class=\"news\">\n";
      for (const std::string& line : board.news) {
        // Logons stand at the first column, every other event is indented.
        page += line.rfind("  ", 0) == 0 ? "<li>" : "<li class=\"logon\">";
        AppendEscaped(page, line);
        page += "</li>\n";
      }
      page += "</ul>\n";
    }
  }
  page += "<footer><p><a href=\"./\">Play in the browser</a></p></footer>\n</main>\n</body>\n</html>\n";
  return page;
}

}  // namespace host
