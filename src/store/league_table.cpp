/*
 * Turns the text of the league table into a LeagueTable and back, and makes the ranked rows that
 * are shown. Parsing goes line by line and checks each field with the small validators here; a
 * captain line belongs to the last board line that was accepted. Formatting checks nothing, so a
 * table built by other means must hold names and dates that pass those validators, or its lines
 * are lost at the next parse. The ranking functions return pointers into the table they are given,
 * which must outlive them unchanged.
 */
#include "store/league_table.h"

#include <algorithm>
#include <charconv>

namespace store {
namespace {

constexpr std::string_view kTitle = "Vantrel II league table";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 of a valid league date (the civil-from-days inverse).
long DayNumber(std::string_view date) {
  // Reads `width` digits at a fixed place without checking them, so the date must have passed
  // IsLeagueDate.
  auto number = [&](std::size_t at, std::size_t width) {
    long value = 0;
    for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  long y = number(0, 4);
  const long m = number(5, 2);
  const long d = number(8, 2);
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the end of the counted year. 2027-01-03 becomes year 2026 with doy 306 + 2 = 308, yoe 26 and
  // doe 9804, and the result is 5 * 146097 + 9804 - 719468 = 20821.
  y -= m <= 2 ? 1 : 0;
  const long era = y / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The words of a line: the first `count` blank-separated, then the rest as one.
std::vector<std::string_view> Words(std::string_view line, std::size_t count) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (words.size() < count) {
    pos = line.find_first_not_of(' ', pos);
    // A line that runs out early gives fewer words, so callers check the size before they index.
    if (pos == std::string_view::npos) return words;
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  // The rest loses its leading blanks but keeps inner and trailing ones, as captains' names need.
  // It also makes one word more than `count`, which shows a caller that a line is too long.
  pos = line.find_first_not_of(' ', pos);
  if (pos != std::string_view::npos) words.push_back(line.substr(pos));
  return words;
}

// Stops at the first word that is missing or no number; targets before it are already set by then.
// Callers therefore read into locals that they throw away on false.
bool ReadNumbers(const std::vector<std::string_view>& words, std::size_t first,
                 std::initializer_list<Comp*> into) {
  std::size_t i = first;
  for (Comp* target : into) {
    const auto value = i < words.size() ? ParseLeagueNumber(words[i]) : std::nullopt;
    if (!value) return false;
    *target = *value;
    ++i;
  }
  return true;
}

// Text wider than the column is kept whole and pushes the rest of the row to the right, so no
// digit of a number is lost.
void AppendRight(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

// Unlike AppendRight this cuts what is too long, so the columns after a name stay in place.
void AppendLeft(std::string& line, std::string_view text, std::size_t width) {
  line += text.substr(0, width);
  if (text.size() < width) line.append(width - text.size(), ' ');
}

}  // namespace

bool IsLeagueDate(std::string_view date) {
  // A 0 in the shape stands for any digit; every other character must match exactly. The fixed
  // width lets dates be compared as text.
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (date.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == '0' ? !IsDigit(date[i]) : date[i] != kShape[i]) return false;
  return true;
}

// A leading blank would be lost when Words splits the line, and a line break would end it early.
// The cast keeps code page 437 characters from 128 up from counting as negative, and so as control
// characters, where char is signed.
bool IsCaptainName(std::string_view name) {
  if (name.empty() || name.size() > kCaptainNameLength || name.front() == ' ') return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// The name is a single word of the board line, so a blank in it would shift every field behind it.
bool IsBoardName(std::string_view name) {
  return name.size() <= 12 && name.find(' ') == std::string_view::npos && IsCaptainName(name);
}

std::optional<Comp> ParseLeagueNumber(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  Comp value = 0;
  // from_chars stops quietly at the first character that does not fit, so 12x is caught by
  // comparing `end`. It also takes a minus sign, hence the check for negative values.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Comparing text is enough, since the fields run from year to second at fixed widths. The day
// number decides only between equal dates.
bool LeagueScore::IsNewerThan(const LeagueScore& other) const {
  if (date != other.date) return date > other.date;
  return day > other.day;
}

// The pointer leads into `boards` and is good only until boards are added or removed.
LeagueScore* LeagueTable::Find(std::string_view board) {
  for (LeagueScore& score : boards)
    if (score.board == board) return &score;
  return nullptr;
}

std::vector<std::string> LeagueTable::DropSilent(std::string_view today, std::string_view keep) {
  std::vector<std::string> dropped;
  // Without a usable date no age can be worked out, so nothing is dropped.
  if (!IsLeagueDate(today)) return dropped;
  const long now = DayNumber(today);
  std::erase_if(boards, [&](const LeagueScore& score) {
    // Whole calendar days count, not hours: on 2027-01-03 a score of 2026-12-27 is 7 days old and
    // stays, one of 2026-12-26 is 8 and goes. A date in the future gives a negative age and stays.
    if (score.board == keep || now - DayNumber(score.date) <= kLeagueDropDays) return false;
    dropped.push_back(score.board);
    return true;
  });
  return dropped;
}

LeagueTable ParseLeagueTable(std::string_view text) {
  LeagueTable table;
  std::size_t pos = 0;
  bool titled = false;
  // The board that captain lines go to, or null while there is none.
  LeagueScore* current = nullptr;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!titled) {
      // Without the title in the first line the text is not taken for a league table, and the
      // result is empty.
      if (line != kTitle) return table;
      titled = true;
      continue;
    }
    const std::vector<std::string_view> words = Words(line, 1);
    if (words.empty()) continue;
    if (words[0] == "read" || words[0] == "day") {
      Comp value = 0;
      if (words.size() < 2 || !ReadNumbers(Words(line, 2), 1, {&value})) continue;
      // Capped so that the value fits an int: 5000000000 becomes 1073741824.
      if (words[0] == "read") table.lastRead = static_cast<int>(std::min<Comp>(value, 1 << 30));
      else table.day = value;
    } else if (words[0] == "board") {
      const std::vector<std::string_view> all = Words(line, 8);
      LeagueScore score;
      // Reset before any check, so that the captains of a refused board are skipped and not given
      // to the board before it. It also drops the old pointer before push_back can move the
      // boards.
      current = nullptr;
      if (all.size() != 8 || !IsBoardName(all[1]) || table.boards.size() >= kLeagueBoards) continue;
      score.board = std::string(all[1]);
      // The blank inside the date made two words of it, so a board line has 8 words: keyword,
      // name, day, date, time, players, colonies, worth.
      score.date = std::string(all[3]) + " " + std::string(all[4]);
      // A board named twice keeps its first line. Nothing enters the table until every field has
      // been read.
      if (!IsLeagueDate(score.date) || table.Find(score.board) != nullptr ||
          !ReadNumbers(all, 2, {&score.day}) ||
          !ReadNumbers(all, 5, {&score.players, &score.colonies, &score.worth}))
        continue;
      table.boards.push_back(std::move(score));
      current = &table.boards.back();
    } else if (words[0] == "captain" && current != nullptr &&
               current->captains.size() < kScoreCaptains) {
      const std::vector<std::string_view> all = Words(line, 2);
      LeagueCaptain captain;
      // The name is the rest of the line after the worth, so it may contain blanks.
      if (all.size() != 3 || !IsCaptainName(all[2]) || !ReadNumbers(all, 1, {&captain.worth})) continue;
      captain.name = std::string(all[2]);
      current->captains.push_back(std::move(captain));
    }
  }
  return table;
}

// Captains follow their board directly, because that order is all that ties them to it when the
// text is parsed.
std::string FormatLeagueTable(const LeagueTable& table) {
  std::string text(kTitle);
  text += "\nread " + std::to_string(table.lastRead) + "\nday " + std::to_string(table.day) + "\n";
  for (const LeagueScore& score : table.boards) {
    text += "board " + score.board + " " + std::to_string(score.day) + " " + score.date + " " +
            std::to_string(score.players) + " " + std::to_string(score.colonies) + " " +
            std::to_string(score.worth) + "\n";
    for (const LeagueCaptain& captain : score.captains)
      text += "captain " + std::to_string(captain.worth) + " " + captain.name + "\n";
  }
  return text;
}

std::vector<const LeagueScore*> RankedBoards(const LeagueTable& table) {
  std::vector<const LeagueScore*> ranked;
  for (const LeagueScore& score : table.boards) ranked.push_back(&score);
  std::sort(ranked.begin(), ranked.end(), [](const LeagueScore* a, const LeagueScore* b) {
    // Names settle equal worths, so the order does not depend on how the table is stored.
    return a->worth != b->worth ? a->worth > b->worth : a->board < b->board;
  });
  return ranked;
}

std::vector<LeadingCaptain> LeadingCaptains(const LeagueTable& table) {
  std::vector<LeadingCaptain> leaders;
  for (const LeagueScore* score : RankedBoards(table))
    for (const LeagueCaptain& captain : score->captains) leaders.push_back({&captain, score});
  // Captains were gathered in board rank order and the sort is stable, so among equal worths the
  // one from the higher board comes first. The cut to the limit has to wait until after it.
  std::stable_sort(leaders.begin(), leaders.end(), [](const LeadingCaptain& a, const LeadingCaptain& b) {
    return a.captain->worth > b.captain->worth;
  });
  if (leaders.size() > kLeadingCaptains) leaders.resize(kLeadingCaptains);
  return leaders;
}

std::string LeagueBoardRow(int rank, const LeagueScore& score) {
  std::string row;
  AppendRight(row, std::to_string(rank), 2);
  row += "  ";
  AppendLeft(row, score.board, 12);
  row += "  ";
  AppendRight(row, std::to_string(score.day), 3);
  row += "  ";
  AppendRight(row, std::to_string(score.players), 7);
  row += "  ";
  AppendRight(row, std::to_string(score.worth), 15);
  row += "  ";
  // The first captain is the leading one only because scores keep them highest first. Trailing
  // blanks are then trimmed, whether from the column gap of a board without captains or from the
  // name itself.
  if (!score.captains.empty()) row += score.captains.front().name;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The widths 2, 25, 12 and 15 follow the underline in the header. The row ends in a number, so
// there is nothing to trim.
std::string LeagueCaptainRow(int rank, const LeadingCaptain& leader) {
  std::string row;
  AppendRight(row, std::to_string(rank), 2);
  row += "  ";
  AppendLeft(row, leader.captain->name, kCaptainNameLength);
  row += "  ";
  AppendLeft(row, leader.board->board, 12);
  row += "  ";
  AppendRight(row, std::to_string(leader.captain->worth), 15);
  return row;
}

}  // namespace store
