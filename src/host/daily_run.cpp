/*
 * Runs the door's maintenance as a child process without holding up the host's loop: a Tick either
 * looks after the run in progress or decides whether to start one. Start gives the child a pipe
 * for its output, and Reap drains that pipe and asks for the exit status without waiting. A
 * positive pid marks a run in progress, and the stored start date limits runs to one per date.
 * Only the destructor waits, for about 30 seconds at most.
 */
#include "host/daily_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/host_log.h"

extern char** environ;

namespace host {

namespace {

// A run's output is a few lines; more is cut rather than held.
constexpr std::size_t kMostOutput = 16 * 1024;
constexpr int kStopWaitMs = 30'000;

std::string LocalDate(const std::tm& local) {
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

std::optional<int> ParseDailyTime(std::string_view text) {
  if (text == "OFF" || text == "off") return kDailyRunOff;
  // Does not check the index itself: the length test stands first in the condition below, so
  // shorter text never reaches it.
  const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
  if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
  const int hour = (text[0] - '0') * 10 + (text[1] - '0');
  const int minute = (text[3] - '0') * 10 + (text[4] - '0');
  if (hour > 23 || minute > 59) return std::nullopt;
  // 04:15 gives 4 * 60 + 15 = 255.
  return hour * 60 + minute;
}

bool SetDailyTime(std::string_view value, int& minuteOfDay, std::string& error) {
  const std::optional<int> minute = ParseDailyTime(value);
  if (!minute) {
    error = "MAINTENANCE takes a local time as HH:MM (04:15) or OFF";
    return false;
  }
  minuteOfDay = *minute;
  return true;
}

DailyRun::DailyRun(std::string doorProgram, std::string directory, HostLog& log, const std::string& galaxy)
    : door_(std::move(doorProgram)), directory_(std::move(directory)), log_(log),
      what_(galaxy.empty() ? "daily run" : "daily run of " + galaxy) {}

DailyRun::~DailyRun() {
  for (int waited = 0; running() && waited < kStopWaitMs; waited += 100) {
    // Reap also empties the pipe, which makes room for what the run still has to say.
    if (Reap()) break;
    poll(nullptr, 0, 100);
  }
  if (running()) log_.Line(what_ + " still working as the host stops; it finishes on its own");
  if (output_ >= 0) close(output_);
}

void DailyRun::Tick(int minuteOfDay, std::time_t now) {
  if (running()) {
    Reap();
    return;
  }
  if (minuteOfDay == kDailyRunOff) return;
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return;
  const std::string date = LocalDate(local);
  // With `minuteOfDay` 255, 04:14 is minute 254 and waits, while 09:30 is minute 570 and starts a
  // late run.
  if (date == startedDate_ || local.tm_hour * 60 + local.tm_min < minuteOfDay) return;
  Start(date);
}

void DailyRun::Start(const std::string& date) {
  // Once per date whatever happens: a door that cannot start is not retried every tick.
  startedDate_ = date;
  int pipeFds[2];
  // The read end must not block, or ReadOutput would hold up the host's loop while the run is
  // silent. Close-on-exec keeps both ends out of other programs; the dup2 copies made below do not
  // carry that flag.
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    log_.Line(what_ + " not started: pipe: " + std::strerror(errno));
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The host's blocked signals must not stay blocked in the run, and a Ctrl-C at the
  // host's terminal must not cut a day in half.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The signal mask and defaults set above take effect only with their flags here; SETSID takes
  // the run out of the terminal's session.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string args[] = {door_, "/M", "/ONCE"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so the message below uses `failed` and not errno.
  const int failed = posix_spawn(&pid, door_.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The child has its own copies; keeping this one would leak a descriptor with each run.
  close(pipeFds[1]);
  if (failed != 0) {
    close(pipeFds[0]);
    log_.Line(what_ + " not started: " + door_ + ": " + std::strerror(failed));
    return;
  }
  pid_ = pid;
  output_ = pipeFds[0];
  said_.clear();
  log_.Line(what_ + " for " + date + " started: " + door_ + " /M /ONCE");
}

void DailyRun::ReadOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // End of file and an empty pipe both end the round here, because waitpid, not the pipe,
    // decides when the run is over.
    if (got <= 0) return;
    said_.append(buffer, static_cast<std::size_t>(got));
    if (said_.size() > kMostOutput) said_.resize(kMostOutput);
  }
}

bool DailyRun::Reap() {
  ReadOutput();
  int status = 0;
  pid_t ended;
  do {
    ended = waitpid(pid_, &status, WNOHANG);
  } while (ended < 0 && errno == EINTR);
  if (ended == 0) return false;
  // The run may have written more between the first read and its exit.
  ReadOutput();
  std::size_t from = 0;
  while (from < said_.size()) {
    std::size_t end = said_.find('\n', from);
    if (end == std::string::npos) end = said_.size();
    std::string line = said_.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) log_.Line(what_ + ": " + line);
    from = end + 1;
  }
  // A failed waitpid also ends the run here; otherwise `pid_` would stay set and Tick would never
  // start another.
  if (ended < 0) log_.Line(what_ + ": cannot wait for it: " + std::strerror(errno));
  else if (WIFEXITED(status)) log_.Line(what_ + " ended with exit code " + std::to_string(WEXITSTATUS(status)));
  else log_.Line(what_ + " ended by signal " + std::to_string(WTERMSIG(status)));
  close(output_);
  output_ = -1;
  pid_ = -1;
  said_.clear();
  return true;
}

}  // namespace host
