#pragma once
// The league between boards as this board knows it: every board's last score, kept in
// LEAGUE.VTL in the game directory (a text file, see docs/file-formats.md), and the
// rows every reader shows (the computer menu, the admin tool, the web scoreboard).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/comp.h"

namespace store {

class DataFile;

inline constexpr const char* kLeagueFile = "LEAGUE.VTL";
inline constexpr const char* kLeagueLockFile = "LEAGUE.LCK";
// Captains a score names, and captains the league's list shows.
inline constexpr std::size_t kScoreCaptains = 5;
inline constexpr std::size_t kLeadingCaptains = 10;
inline constexpr std::size_t kCaptainNameLength = 25;
// A board whose last score is older than this many days drops off the table.
inline constexpr int kLeagueDropDays = 7;
// Boards the table keeps at most; a score from one more is not taken.
inline constexpr std::size_t kLeagueBoards = 64;

struct LeagueCaptain {
  Comp worth = 0;
  std::string name;  // code page 437, at most 25 characters
};

// One board's score for one of its days.
struct LeagueScore {
  std::string board;  // upper case, at most 12 characters
  Comp day = 0;       // the board's daily runs since it joined the league
  std::string date;   // "YYYY-MM-DD HH:MM:SS", the board's local time of the run
  Comp players = 0;   // flying captains
  Comp colonies = 0;  // colonies and ports the captains hold
  Comp worth = 0;     // the captains' worth together
  std::vector<LeagueCaptain> captains;  // highest first, at most kScoreCaptains

  // Whether this score comes after `other` from the same board.
  bool IsNewerThan(const LeagueScore& other) const;
};

struct LeagueTable {
  int lastRead = 0;  // highest message number of the league area already read
  Comp day = 0;      // this board's last day in the league
  std::vector<LeagueScore> boards;

  LeagueScore* Find(std::string_view board);
  // Drops every board but `keep` whose last score is more than kLeagueDropDays before
  // `today` ("YYYY-MM-DD ..."); returns the boards dropped.
  std::vector<std::string> DropSilent(std::string_view today, std::string_view keep);
};

// "YYYY-MM-DD HH:MM:SS" with digits where digits belong.
bool IsLeagueDate(std::string_view date);
// A captain's name as the table keeps it: 1..kCaptainNameLength characters, no control
// character, no blank first. A board's name: 1..12 such characters, no blank at all.
bool IsCaptainName(std::string_view name);
bool IsBoardName(std::string_view name);
// A whole number of at most 18 digits, nothing else; nullopt otherwise.
std::optional<Comp> ParseLeagueNumber(std::string_view text);

// A missing or unreadable file is an empty table; lines that do not parse are skipped.
LeagueTable ParseLeagueTable(std::string_view text);
std::string FormatLeagueTable(const LeagueTable& table);
LeagueTable ReadLeagueTable(const std::string& gameDirectory);
// Replaces the file at once (a new file renamed over it). FatalFileError on failure.
void WriteLeagueTable(const std::string& gameDirectory, const LeagueTable& table);

// Held while the table is read, changed and written back.
class LeagueLock {
 public:
  // Waits at most `waitMs`; nullopt when another process keeps it that long.
  // FatalFileError when the lock file cannot be made.
  static std::optional<LeagueLock> Acquire(const std::string& gameDirectory, int waitMs);
  LeagueLock(LeagueLock&&) noexcept = default;
  LeagueLock& operator=(LeagueLock&&) = delete;
  LeagueLock(const LeagueLock&) = delete;
  ~LeagueLock();

 private:
  explicit LeagueLock(std::unique_ptr<DataFile> file);
  std::unique_ptr<DataFile> file_;  // closing it lets go of the lock
};

// Boards by worth, highest first (equal worths by name).
std::vector<const LeagueScore*> RankedBoards(const LeagueTable& table);
struct LeadingCaptain {
  const LeagueCaptain* captain;
  const LeagueScore* board;
};
// The best kLeadingCaptains captains of all boards.
std::vector<LeadingCaptain> LeadingCaptains(const LeagueTable& table);

// The shown table as text rows, header and underline first.
inline constexpr const char* kLeagueBoardHeader =
    "##  Board         Day  Players            Worth  Leading captain";
inline constexpr const char* kLeagueBoardUnderline =
    "==  ============  ===  =======  ===============  =========================";
inline constexpr const char* kLeagueCaptainHeader =
    "##  Captain                    Board                   Worth";
inline constexpr const char* kLeagueCaptainUnderline =
    "==  =========================  ============  ===============";
std::string LeagueBoardRow(int rank, const LeagueScore& score);
std::string LeagueCaptainRow(int rank, const LeadingCaptain& leader);

}  // namespace store
