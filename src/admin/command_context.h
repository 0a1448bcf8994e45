#pragma once
// What every subcommand gets: the parsed command line and the three streams. Plain
// text goes to `out`, refusals and errors to `err`.
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace admin {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;      // refused, not found, or findings left by check
inline constexpr int kBadUsage = 2;

struct CommandLine {
  std::string directory = ".";
  bool json = false;
  bool yes = false;
  bool repair = false;
  bool version = false;
  std::map<std::string, std::string> options;  // --around, --depth, --output, --format, --data
  std::vector<std::string> words;              // the subcommand and its arguments
  std::optional<std::string> Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
  }
};

struct Context {
  const CommandLine& line;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  const std::string& directory() const { return line.directory; }
  // One line on err, then the exit code for a refusal.
  int Refuse(const std::string& why) const {
    err << "vantrel-admin: " << why << '\n';
    return kFailed;
  }
  int Usage(const std::string& why) const {
    err << "vantrel-admin: " << why << "\n(vantrel-admin --help lists the commands)\n";
    return kBadUsage;
  }
  // Asks on out unless --yes was given; true for an answer of y or yes.
  bool Confirm(const std::string& question) const;
};

// The subcommands; `words` starts after the command's name.
int PlayersCommand(const Context& c);
int PlayerCommand(const Context& c);  // player N [set FIELD VALUE | delete]
int PortsCommand(const Context& c);
int PortCommand(const Context& c);    // port N [set FIELD VALUE]
int PlanetsCommand(const Context& c);
int DronesCommand(const Context& c);
int NewsCommand(const Context& c);
int CheckCommand(const Context& c);
int ResetCommand(const Context& c);
int MapCommand(const Context& c);
int InitCommand(const Context& c);
int LeagueCommand(const Context& c);
int BackupCommand(const Context& c);    // backup DEST
int BulletinCommand(const Context& c);  // bulletin [--format F] [--output FILE]

}  // namespace admin
