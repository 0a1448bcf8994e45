// The soak: eight real nodes of scripted random play on one game directory, the daily
// run in the middle, then the invariants checked on the files.
//
//   vantrel_soak [--seconds N] [--seed S] [--kills K] [--keep]
//
// K doors (4 by default) are killed in the middle of a deal and called again at once.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "soak_checks.h"
#include "soak_play.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;
constexpr int kPorts = 3;
constexpr auto kMaintenanceDeadline = 180s;

// Runs `vantrel /M` in the directory with no terminal, as cron would; its exit code, or
// -1 when it had to be killed.
int RunMaintenance(const std::string& directory) {
  // Node threads are running when this forks, and the child has only the forking thread, so up to
  // execv it makes nothing but plain system calls. A lock held by another thread at that moment
  // would never be released in the child.
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The child's own failures come back as exit codes: 126 when the directory can't be entered,
    // 127 when execv returns. main reports either like any other nonzero code.
    if (chdir(directory.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    // Opened after chdir, so the log lands in the game directory, where main reads it back for the
    // failure message.
    const int log = open("maintenance.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(log, 1);
    dup2(log, 2);
    char name[] = "vantrel";
    char maint[] = "/M";
    char* argv[] = {name, maint, nullptr};
    execv(VANTREL_BINARY, argv);
    _exit(127);
  }
  // waitpid has no timeout, so the child is polled every 100 ms against a steady clock.
  const auto deadline = std::chrono::steady_clock::now() + kMaintenanceDeadline;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; without it a zombie would stay until the soak exits.
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(100ms);
  }
  // A child ended by a signal has no exit code and also gives -1, as does a failed fork.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int seconds = 30;
  // The default seed changes from run to run and is printed, so --seed can repeat it. That repeats
  // each node's random stream, not the timing between nodes.
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  bool keep = false;
  int nodes = 8;
  int kills = 4;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--keep") keep = true;
    else if (arg == "--kills" && i + 1 < argc) kills = std::max(0, std::atoi(argv[++i]));
    else if (arg == "--nodes" && i + 1 < argc) nodes = std::max(1, std::min(8, std::atoi(argv[++i])));
  }
  std::printf("soak: %d nodes, %d s, %d kills in deals, seed %llu\n", nodes, seconds, kills,
              static_cast<unsigned long long>(seed));

  harness::TempGameDir dir;
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n");
  soak::Run run(nodes);
  run.directory = dir.path().string();
  run.seed = seed;
  run.killsLeft = kills;

  // Sized before the first thread starts and never resized after, because each thread keeps a
  // reference to its own element.
  std::vector<soak::NodeResult> results(nodes);
  std::vector<std::thread> threads;
  for (int n = 1; n <= nodes; ++n) {
    results[std::size_t(n - 1)].node = n;
    threads.emplace_back([&run, &results, n] { soak::PlayNode(run, results[std::size_t(n - 1)]); });
  }

  std::vector<soak::Snapshot> snapshots;
  std::vector<std::string> problems;
  // Node 1 releases this latch after its logon attempt, whether or not that succeeded, so a failed
  // logon can't block the run here.
  run.galaxyReady.wait();
  run.ports = soak::ChoosePorts(run.directory, kPorts);
  if (run.ports.empty()) {
    problems.push_back("no trading port is reachable from sector 1");
    // The scripts draw a port with Pick(ports.size()), which would divide by zero on an empty
    // list. The recorded problem already fails the run.
    run.ports.push_back(1);
  }
  snapshots.push_back(soak::TakeSnapshot(run.directory, run.ports));
  const auto start = soak::Clock::now();
  run.playUntil = start + std::chrono::seconds(seconds);
  // Node threads read ports and playUntil without a lock, so both must be set before this latch
  // opens.
  run.portsChosen.count_down();

  std::this_thread::sleep_until(start + std::chrono::seconds(seconds) / 2);
  {
    // Nodes go on playing while the daily run works; only trades wait.
    std::unique_lock gate(run.tradeGate);
    std::printf("soak: the daily run starts\n");
    snapshots.push_back(soak::TakeSnapshot(run.directory, run.ports));
    const int code = RunMaintenance(run.directory);
    if (code != 0) problems.push_back("the daily run ended with code " + std::to_string(code) + ": " + dir.Read("maintenance.log"));
    snapshots.push_back(soak::TakeSnapshot(run.directory, run.ports));
    run.phase = 1;
    std::printf("soak: the daily run ended\n");
  }
  // The results have no lock of their own; only after the join may they be read, and only then is
  // the last snapshot final.
  for (std::thread& t : threads) t.join();
  snapshots.push_back(soak::TakeSnapshot(run.directory, run.ports));

  for (const std::string& problem : soak::CheckAll(run.directory, results, run.ports, snapshots))
    problems.push_back(problem);

  for (const soak::NodeResult& node : results) {
    std::string line = "node " + std::to_string(node.node) + (node.survived ? "" : " (ended early)") + ":";
    for (const auto& [action, count] : node.actions) line += " " + action + " " + std::to_string(count);
    if (node.restarts > 0) line += " (killed in a deal " + std::to_string(node.restarts) + " times)";
    std::printf("%s\n", line.c_str());
  }
  std::printf("ports:");
  for (const int port : run.ports) std::printf(" %d", port);
  std::printf("\n");
  for (const std::string& problem : problems) std::printf("FAILED: %s\n", problem.c_str());
  if (keep || !problems.empty()) {
    const std::string copy = "/tmp/vantrel-soak-" + std::to_string(seed);
    // An earlier run with the same seed leaves a directory of the same name, and the copy would
    // fail on files that already exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(dir.path(), copy, std::filesystem::copy_options::recursive);
    for (const soak::NodeResult& node : results) {
      std::FILE* out = std::fopen((copy + "/caller" + std::to_string(node.node) + ".txt").c_str(), "w");
      if (out == nullptr) continue;
      std::fwrite(node.text.data(), 1, node.text.size(), out);
      std::fclose(out);
    }
    std::printf("game directory kept in %s\n", copy.c_str());
  }
  std::printf(problems.empty() ? "soak passed\n" : "soak failed\n");
  return problems.empty() ? 0 : 1;
}
