/*
 * Sorts the arguments into options and plain words, answers --version and the help itself, and
 * hands the rest to one command function looked up by name. Parse fills a CommandLine; RunAdmin
 * wraps it with the three streams in a Context, which is the one thing a command function
 * receives. A command's return value becomes the exit code, and an exception it throws is turned
 * into a refusal here. Confirm is the yes/no question a command can put to the sysop through that
 * same Context.
 */
#include "admin/admin_run.h"

#include <cstring>
#include <functional>
#include <set>

#include "admin/command_context.h"
#include "doorkit/program_end.h"
#include "vantrel_version.h"

namespace admin {
namespace {

constexpr const char* kHelp = R"(usage: vantrel-admin [--dir DIR] [--json] COMMAND ...

Looks into and mends a Vantrel II game directory (default: the current one), also
while nodes play. Reading commands never write; every change is a record
transaction, as the game's own.

  players                       every player, one line each
  player N                      everything in player N's record
  player N set FIELD VALUE      FIELD: money, energy, sector, probes, torpedoes, soldebt
  player N delete               frees the record and everything that pointed at it
  ports                         every port
  port N                        the port or planet in sector N
  port N set FIELD VALUE        FIELD: name, owner, money, colonists, factories,
                                torpedoes, askingprice, contamination, forsale,
                                trading, frm, met, ind, ene, prd (stocks)
  planets                       every planet
  drones                        every drone
  news                          the public news log
  check [--repair]              the data files' sizes, ranges and cross references
  reset [--yes]                 moves the data files aside: the next start makes a
                                new galaxy
  map [--around N [--depth D]] [--output FILE] [--format svg|png|dot]
                                the galaxy drawn by Graphviz (SVG on stdout)
  map --player N [--output FILE] [--format svg|png|dot]
                                what player N has seen, as his web map shows it
  init DIR [--data FOLDER]      a new game directory from the installed data files
  league                        the league table of the boards (GAME.CTL's LEAGUE)
  backup DEST                   a copy of the game, also while nodes play; copy it
                                back to restore
  bulletin [--format ansi|ascii|html] [--output FILE]
                                the rankings and the news for a board's menus

Options: --dir DIR (-d), --json (players, player, ports, port, planets, drones, news,
check), --yes (-y) answers the confirmation questions, --help (-h), --version.
Exit codes: 0 done, 1 refused or findings left, 2 bad command line.
)";

// Options that take a value.
const std::set<std::string> kValueOptions = {"--around", "--depth", "--player", "--output",
                                             "--format", "--data"};

// Fills `line` and `help` and returns the complaint about the first bad argument, or nullopt.
// Options and words may come in any order, and an option is not checked against the command it is
// given with, because the command is not known yet.
std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& line,
                                 bool& help) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--json") {
      line.json = true;
    } else if (arg == "--yes" || arg == "-y") {
      line.yes = true;
    } else if (arg == "--repair") {
      line.repair = true;
    } else if (arg == "--dir" || arg == "-d" || kValueOptions.count(arg) != 0) {
      if (i + 1 >= args.size()) return arg + " needs a value";
      // The next argument is taken as the value whatever it looks like: "--output --json" names a
      // file "--json" and does not switch JSON on.
      const std::string& value = args[++i];
      if (arg == "--dir" || arg == "-d") {
        line.directory = value;
      } else {
        // Stored without the dashes, so "--format svg" is found by Option("format"). Given twice,
        // the later value wins.
        line.options[arg.substr(2)] = value;
      }
    } else if (arg.starts_with("--")) {
      return "unknown option " + arg;
    } else {
      // A single dash that is no known short option ends up here too, so a negative number, as in
      // "player 3 set money -5", reaches the command as a word.
      line.words.push_back(arg);
    }
  }
  return std::nullopt;
}

}  // namespace

// Anything but y or yes, in either case, counts as no. So does the end of the input, so a script
// without --yes and without an answer changes nothing by accident.
bool Context::Confirm(const std::string& question) const {
  if (line.yes) return true;
  out << question << " (yes/no) " << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) return false;
  for (char& ch : answer) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return answer == "y" || answer == "yes";
}

int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             std::istream& in) {
  CommandLine line;
  bool help = false;
  const std::optional<std::string> bad = Parse(args, line, help);
  Context context{line, out, err, in};
  // A bad command line wins over --version and --help, wherever they stand in it.
  if (bad) return context.Usage(*bad);
  if (line.version) {
    out << "vantrel-admin " << kVantrelVersion << '\n';
    return kOk;
  }
  // Help that was asked for is a result: standard output and kOk. Help shown because no command
  // was given is an error message: `err` and kBadUsage.
  if (help || line.words.empty()) {
    (help ? out : err) << kHelp;
    return help ? kOk : kBadUsage;
  }
  static const std::map<std::string, std::function<int(const Context&)>> kCommands = {
      {"players", PlayersCommand}, {"player", PlayerCommand}, {"ports", PortsCommand},
      {"port", PortCommand},       {"planets", PlanetsCommand}, {"drones", DronesCommand},
      {"news", NewsCommand},       {"check", CheckCommand},     {"reset", ResetCommand},
      {"map", MapCommand},         {"init", InitCommand},
      {"map", MapCommand},         {"init", InitCommand},       {"backup", BackupCommand},
      {"bulletin", BulletinCommand}, {"league", LeagueCommand},
  };
  const auto command = kCommands.find(line.words.front());
  if (command == kCommands.end()) return context.Usage("unknown command " + line.words.front());
  // The context sees this change, so commands count only their own arguments: "player 5 delete"
  // leaves "5" and "delete".
  line.words.erase(line.words.begin());
  // Handlers are tried in order, so the two doorkit types must stand before std::exception to keep
  // their own wording.
  try {
    return command->second(context);
  } catch (const doorkit::FatalFileError& e) {
    return context.Refuse(e.file() + ": cannot " + e.operation() + ": " +
                          std::strerror(e.error()));
  } catch (const doorkit::ProgramEnd&) {
    return context.Refuse("GAME.CTL holds a value the game refuses (start the game to see it)");
  } catch (const std::exception& e) {
    return context.Refuse(e.what());
  }
}

}  // namespace admin
