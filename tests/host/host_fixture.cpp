/*
 * Runs the host as a child process in its temporary directory and talks to it through clients that
 * gather output as it arrives. Each wait searches the text from a mark that moves just past the
 * last match, so a test has to wait for texts in the order they appear. A pid member goes back to
 * -1 once its child is reaped, which keeps destructors from signalling a process that is no longer
 * theirs. The last functions read the game's data files directly, to check what was really saved.
 */
#include "host_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <thread>

#include "doorkit/text_helpers.h"
#include "host/account_file.h"
#include "store/records.h"
#include "testing/ansi_text.h"

namespace hosttest {

namespace {

using std::chrono::steady_clock;

// The mark moves only on a match. In "Name: x Name: " the first search for "Name: " leaves it at
// 6, and the second matches at 8 and leaves it at 14.
bool FindAfter(const std::string& text, const std::string& wanted, std::size_t& mark) {
  const std::size_t at = text.find(wanted, mark);
  if (at == std::string::npos) return false;
  mark = at + wanted.size();
  return true;
}

// Polls every 20 ms and sets `pid` to -1 whichever way it ends. The result -1 stands for no
// process, death by a signal, or a timeout.
int WaitExit(pid_t& pid, std::chrono::milliseconds timeout) {
  if (pid <= 0) return -1;
  const auto deadline = steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (steady_clock::now() >= deadline) {
      // SIGKILL cannot be caught, so the blocking wait after it ends and leaves no zombie.
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
      return -1;
    }
    std::this_thread::sleep_for(20ms);
  }
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The settings are appended to the existing files, and the newline in front keeps them off a last
// line that lacks one. The extra lines come last and must bring their own line ends.
HostGame::HostGame(int maxNodes, const std::string& extraHostLines) {
  ports_ = Ports{FreePort(), FreePort(), FreePort(), FreePort()};
  dir_.Write("GAME.CTL", dir_.Read("GAME.CTL") + "\nMAXNODES " + std::to_string(maxNodes) + "\n");
  dir_.Write("HOST.CTL", dir_.Read("HOST.CTL") + "\nTELNETPORT " + std::to_string(ports_.telnet) + "\nSSHPORT " +
                             std::to_string(ports_.ssh) + "\nRLOGINPORT " + std::to_string(ports_.rlogin) + "\nWEBPORT " +
                             std::to_string(ports_.web) + "\n" +
                             extraHostLines);
}

// Only a host that neither Run nor Finish has reaped is left here. The test for a positive pid
// matters because kill with -1 would signal every process the user may reach.
HostGame::~HostGame() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void HostGame::AddAccount(const std::string& name, const std::string& password) {
  host::AccountFile accounts(dir_.File("HOSTUSER.DAT"));
  std::string error;
  int number = 0;
  accounts.Add(name, password, error, number);
}

pid_t HostGame::Spawn(long descriptorLimit) {
  // Both paths are built before the fork, so the child only reads finished strings.
  const std::string directory = dir_.path().string();
  const std::string errors = dir_.File("host.err");
  const pid_t pid = fork();
  if (pid == 0) {
    if (descriptorLimit > 0) {
      // Set in the child alone, so the test process keeps its own limit.
      const rlimit limit{static_cast<rlim_t>(descriptorLimit), static_cast<rlim_t>(descriptorLimit)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Output and errors share one open file and so one offset, and neither overwrites the other.
    const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out, 1);
    dup2(out, 2);
    execl(VANTREL_HOST_BINARY, "vantrel-host", directory.c_str(), static_cast<char*>(nullptr));
    // Reached only when the exec fails. _exit skips the exit handlers and unflushed buffers copied
    // from the test process.
    _exit(127);
  }
  return pid;
}

// Leaves the log mark behind "host started", so later waits look only at what follows it.
bool HostGame::Start(long descriptorLimit) {
  pid_ = Spawn(descriptorLimit);
  return pid_ > 0 && WaitForLog("host started", kStep);
}

int HostGame::Run(long descriptorLimit, std::chrono::milliseconds timeout) {
  pid_ = Spawn(descriptorLimit);
  return WaitExit(pid_, timeout);
}

std::string DoorProgram() {
  return (std::filesystem::path(VANTREL_HOST_BINARY).parent_path() / "vantrel").string();
}

// WaitForBytes leaves the text mark alone, so the caller's first WaitFor still searches from the
// beginning.
std::unique_ptr<RawClient> TelnetCaller(int port, const std::string& source) {
  auto caller = std::make_unique<RawClient>(port, source);
  // IAC DO TERMINAL-TYPE, answered IAC WONT TERMINAL-TYPE.
  if (caller->WaitForBytes("\xff\xfd\x18", kStep)) caller->Send("\xff\xfc\x18");
  return caller;
}

// Before the host has created the log it reads as empty, so waiting on it is simply a wait.
std::string HostGame::Log() const { return dir_.Exists("HOST.LOG") ? dir_.Read("HOST.LOG") : std::string(); }

// Lines must be awaited in log order, since one that lies before the mark is not found again. For
// a check in no fixed order, search Log() instead.
bool HostGame::WaitForLog(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (!FindAfter(Log(), text, logMark_)) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

void HostGame::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

int HostGame::Finish(std::chrono::milliseconds timeout) { return WaitExit(pid_, timeout); }

// The child gets the pseudo-terminal as its standard streams; the parent returns at once with the
// master end.
Terminal::Terminal(const std::vector<std::string>& argv, const std::string& directory) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ != 0) return;
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
  setenv("TERM", "xterm", 1);
  // execvp wants writable, null-terminated pointers. They point into `copies`, which must
  // therefore live until the call.
  std::vector<std::string> copies = argv;
  std::vector<char*> args;
  for (std::string& arg : copies) args.push_back(arg.data());
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

Terminal::~Terminal() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void Terminal::ReadSome(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  if (master_ < 0 || poll(&fd, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  // Once the client's side is closed, poll returns at once and read yields nothing; the sleep
  // keeps the waiting loops from spinning.
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) raw_.append(buffer, static_cast<std::size_t>(n));
  else std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

// Strips the whole buffer anew each time, so an escape sequence split over two reads is still
// removed.
std::string Terminal::Text() const { return harness::StripAnsi(raw_); }

bool Terminal::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (!FindAfter(Text(), text, mark_)) {
    if (steady_clock::now() >= deadline) return false;
    ReadSome(50);
  }
  return true;
}

// A write may take only part of the keys, so the rest is sent in further rounds; an error ends it
// silently.
void Terminal::Send(const std::string& keys) {
  for (std::size_t done = 0; master_ >= 0 && done < keys.size();) {
    const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool Terminal::Ended(std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (steady_clock::now() >= deadline) return false;
    // Reading goes on while waiting, because a client blocked on a full terminal buffer would
    // never exit.
    ReadSome(50);
  }
  return true;
}

std::vector<std::string> TelnetCommand(int port) { return {"telnet", "127.0.0.1", std::to_string(port)}; }

std::vector<std::string> SshCommand(int port, const std::string& user, const std::string& password) {
  // The password is fed by sshpass, as ssh asks for it on the terminal. The options keep the
  // user's own configuration, known hosts and keys out of the test.
  return {"sshpass", "-p", password, "ssh", "-tt", "-F", "/dev/null",
          "-o", "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null",
          "-o", "PubkeyAuthentication=no", "-o", "ConnectTimeout=30",
          "-p", std::to_string(port), "-l", user, "127.0.0.1"};
}

RawClient::RawClient(int port, const std::string& source) : fd_(ConnectFrom(port, source)) {}

RawClient::~RawClient() {
  if (fd_ >= 0) close(fd_);
}

void RawClient::Send(const std::string& bytes) {
  // Without MSG_NOSIGNAL, sending to a host that has hung up would kill the test process with
  // SIGPIPE.
  if (fd_ >= 0) send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

bool RawClient::ReadSome(int timeoutMs) {
  if (fd_ < 0 || closed_) return false;
  pollfd fd{fd_, POLLIN, 0};
  // Silence counts as still open; only an end of stream or an error in recv means closed.
  if (poll(&fd, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  raw_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

std::string RawClient::Text() const { return harness::StripAnsi(raw_); }

bool RawClient::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (!FindAfter(Text(), text, mark_)) {
    // Gives up as soon as the host closes, where the terminal's WaitFor would sit out its
    // deadline.
    if (steady_clock::now() >= deadline || !ReadSome(50)) return FindAfter(Text(), text, mark_);
  }
  return true;
}

bool RawClient::WaitForBytes(const std::string& bytes, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (raw_.find(bytes) == std::string::npos) {
    if (steady_clock::now() >= deadline || !ReadSome(50)) return raw_.find(bytes) != std::string::npos;
  }
  return true;
}

// Keeps what arrives before the close, so Text() is complete afterwards. A client that never
// connected counts as closed, hence the tests' check of connected().
bool RawClient::Closed(std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (ReadSome(50))
    if (steady_clock::now() >= deadline) return false;
  return true;
}

// Player n has record n in one file but the n-th two-byte entry in the other. For player 3 that is
// offset 3 * kRecord and bytes 4 and 5; 0x2C 0x01 there, low byte first, is sector 300.
int SectorOfPlayer(const harness::TempGameDir& dir, const std::string& name) {
  const std::string users = dir.Read("USERS.VTL");
  const std::string sectors = dir.Read("USERSEC.VTL");
  constexpr std::size_t kRecord = store::PlayerRecord::kEncodedSize;
  for (int n = 1; n <= store::kPlayerCount && (n + 1) * kRecord <= users.size(); ++n) {
    std::array<std::uint8_t, kRecord> bytes;
    for (std::size_t i = 0; i < kRecord; ++i) bytes[i] = static_cast<std::uint8_t>(users[n * kRecord + i]);
    store::PlayerRecord rec;
    rec.Decode(bytes);
    // Case is ignored, so a caller who came as CARA THREE@ABC is found as Cara Three@ABC.
    if (rec.inUse != 1 || doorkit::UpperCase(rec.bbsName.str()) != doorkit::UpperCase(name)) continue;
    const std::size_t at = static_cast<std::size_t>(n - 1) * 2;
    if (at + 2 > sectors.size()) return -1;
    return static_cast<unsigned char>(sectors[at]) | static_cast<unsigned char>(sectors[at + 1]) << 8;
  }
  return -1;
}

int FirstWarpOfSectorOne(const harness::TempGameDir& dir) {
  const std::string sectors = dir.Read("SECTORS.VTL");
  constexpr std::size_t kRecord = 18;
  // Sector 1 is the second record, at bytes 18 to 35, so the file needs at least 36 bytes. The
  // result 0 lets tests assert a positive sector.
  if (sectors.size() < 2 * kRecord) return 0;
  return static_cast<unsigned char>(sectors[kRecord]) | static_cast<unsigned char>(sectors[kRecord + 1]) << 8;
}

}  // namespace hosttest
