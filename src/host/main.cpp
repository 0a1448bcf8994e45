// vantrel-host: lets callers play without a BBS. It stands in for one: it accepts
// telnet, SSH and rlogin callers, logs them in, and starts the door for a free node
// with a drop file and the caller's connection, as a BBS would.
//
//   vantrel-host [game directory]      (default: the current directory)
#include <fcntl.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <libssh/libssh.h>
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "host/account_file.h"
#include "host/descriptor_budget.h"
#include "host/game_control.h"
#include "host/host_context.h"
#include "host/host_log.h"
#include "host/host_server.h"
#include "host/galaxy.h"
#include "host/ssh_server_key.h"
#include "vantrel_version.h"

namespace {

constexpr int kFailure = 1;

// A descriptor 0, 1 or 2 that is closed would be handed out to the first socket, and
// the door's standard I/O would then land on a caller.
void KeepStandardDescriptorsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

std::string DoorBesideHost() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("vantrel") : (self.parent_path() / "vantrel").string();
}

int Serve(const std::string& directory) {
  using namespace host;
  HostSettings settings;
  std::string error;
  if (!ReadHostSettings(kSettingsFile, settings, error)) {
    std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
    return kFailure;
  }
  HostLog log(settings.logFile);
  if (!log.ok()) std::fprintf(stderr, "vantrel-host: cannot write the log %s\n", settings.logFile.c_str());
  Galaxies galaxies = MakeGalaxies(settings, directory);
  for (const auto& galaxy : galaxies) {
    if (ReadGameControl(galaxy->directory).found) continue;
    log.Line(settings.games.empty() ? std::string("no GAME.CTL here: start the host in the game directory")
                                    : "no GAME.CTL in " + galaxy->directory + " (GAME " + galaxy->code + ")");
    return kFailure;
  }
  if (const std::string problem = DescriptorProblem(settings, RaiseDescriptorLimit()); !problem.empty()) {
    log.Line(problem);
    return kFailure;
  }
  AccountFile accounts(settings.accountsFile);
  HostContext context(directory, DoorBesideHost(), log, accounts, std::move(galaxies));
  std::unique_ptr<SshServerKey> sshKey;
  if (settings.ssh.port != 0) {
    sshKey = std::make_unique<SshServerKey>(settings.sshKeyFile);
    if (sshKey->ok()) context.sshKey = sshKey.get();
    else log.Line("SSH is off: " + sshKey->error());
  }
  context.ReplaceSettings(settings);

  // The signals are taken from a descriptor by the main loop; every thread started
  // from here on inherits the mask, so none of them is interrupted by one.
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd < 0) {
    log.Line("no signal descriptor");
    return kFailure;
  }
  HostServer server(context, signalFd);
  if (!server.OpenListeners()) {
    log.Line("nothing to listen on");
    close(signalFd);
    return kFailure;
  }
  std::string games;
  for (const auto& galaxy : context.galaxies) {
    const int nodes = ReadGameControl(galaxy->directory).maxNodes;
    games += galaxy->code.empty() ? ", " + std::to_string(nodes) + " nodes"
                                  : ", galaxy " + galaxy->code + " in " + galaxy->directory + " (" +
                                        std::to_string(nodes) + " nodes)";
  }
  log.Line("host started in " + directory + ", door " + context.doorProgram + games);
  server.Run();
  close(signalFd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("vantrel-host %s\n", kVantrelVersion);
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: vantrel-host [game directory]\n       vantrel-host --version\n");
    return kFailure;
  }
  KeepStandardDescriptorsOpen();
  // A caller who goes shows as a failed write, not as a signal that ends the host.
  signal(SIGPIPE, SIG_IGN);
  if (argc == 2 && chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return kFailure;
  }
  if (sodium_init() < 0 || ssh_init() != SSH_OK) {
    std::fprintf(stderr, "vantrel-host: libsodium or libssh cannot start\n");
    return kFailure;
  }
  std::error_code error;
  const std::string directory = std::filesystem::current_path(error).string();
  const int code = Serve(directory);
  ssh_finalize();
  return code;
}
