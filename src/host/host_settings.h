#pragma once
// The host's own settings, read from HOST.CTL in the game directory: where it listens,
// who may link in by rlogin, and the limits that keep one caller from holding up others.
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr const char* kSettingsFile = "HOST.CTL";

struct Endpoint {
  std::string address;  // a numeric IPv4 or IPv6 address
  int port = 0;         // 0: not served
  bool operator==(const Endpoint&) const = default;
};

// A board that may link its callers in by rlogin, and the tag its callers' names carry.
struct RloginBoard {
  std::string address;
  std::string tag;
  // The board sends a password first and the user name second, not RFC 1282's order.
  bool passwordFirst = false;
  bool operator==(const RloginBoard&) const = default;
};

inline constexpr std::size_t kMaxBoardTag = 8;

// A galaxy of its own on this host: GAME <code> <directory> <title>.
struct GameEntry {
  std::string code;  // 1 to 8 letters or digits, upper case
  std::string directory;  // as written; a relative one is under the host's directory
  std::string title;
  bool operator==(const GameEntry&) const = default;
};

struct HostSettings {
  Endpoint telnet{"127.0.0.1", 2323};
  Endpoint ssh{"127.0.0.1", 2222};
  Endpoint rlogin{"127.0.0.1", 0};
  // The web terminal and the scoreboard (HTTP; a TLS proxy may stand in front).
  Endpoint web{"127.0.0.1", 8080};
  // Origins besides the host's own whose pages may open the web terminal's
  // connection, such as the https:// address of a proxy in front.
  std::vector<std::string> webOrigins;
  // Boards whose rlogin callers are taken at their word.
  std::vector<RloginBoard> rloginAllow;
  // Proxies in front whose X-Forwarded-For names the caller's own address.
  std::vector<std::string> trustedProxies;
  int callMinutes = 60;
  // Connections of one address that have not reached a node yet.
  int maxPerAddress = 4;
  // Logins (not page fetches) that have not reached a node yet, from all addresses.
  int maxLogins = 16;
  int loginSeconds = 120;
  // The penalty box: seconds added per wrong password or login cut off, up to the
  // most; 0 turns it off. Exempt addresses are never penalised.
  int penaltySeconds = 5;
  int penaltyMaxSeconds = 600;
  std::vector<std::string> penaltyExempt;
  bool registration = true;
  // Accounts one address may make in an hour; 0: no limit.
  int registrationsPerHour = 3;
  // Every write to a caller ends the call when it cannot finish within this.
  int writeSeconds = 30;
  // A door whose caller has gone, or that was told to end, is killed after this.
  int doorGraceSeconds = 15;
  std::string accountsFile = "HOSTUSER.DAT";
  std::string sshKeyFile = "SSHHOST.KEY";
  std::string logFile = "HOST.LOG";  // "-": standard error only
  std::string nodeFolder = "HOSTNODE";
  std::string doorProgram;  // empty: the vantrel beside vantrel-host
  std::string boardName = "Vantrel Host";
  int maintenanceMinute = -1;  // MAINTENANCE HH:MM, local; -1 off (daily_run.h)
  // The galaxies; none: the host's own directory is the one game.
  std::vector<GameEntry> games;
};

// Applies one line of HOST.CTL. False, with `error` set, when the line cannot be used.
bool ApplyHostLine(HostSettings& settings, std::string_view line, std::string& error);

// Reads a whole settings file; a missing file gives the defaults. False, with `error`
// naming the line, when any line is bad.
bool ReadHostSettings(const std::string& path, HostSettings& settings, std::string& error);

// The board at `address`, or nullptr when it may not link in.
const RloginBoard* FindRloginBoard(const HostSettings& settings, const std::string& address);

// Whether `address` is a numeric address the host can listen on or compare with.
bool IsNumericAddress(const std::string& address);

// Whether `origin` is a browser origin as a page sends it: "http" or "https", "://",
// a host name or address and perhaps a port; no path, no user.
bool IsWebOrigin(std::string_view origin);

}  // namespace host
