// The inetd / socket-unit helper (docs/vantrel-socket-node) as inetd runs it: the
// caller's socket on descriptors 0, 1 and 2, a stand-in door that holds its node until
// the caller sends a line.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_game_dir.h"

namespace {

struct Caller {
  pid_t pid = -1;
  int socket = -1;
};

Caller Call(const harness::TempGameDir& dir, const std::string& tmp) {
  int ends[2];
  EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends));
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (int fd = 0; fd <= 2; ++fd) dup2(ends[1], fd);
    setenv("GAMEDIR", dir.path().c_str(), 1);
    setenv("VANTREL", dir.File("door").c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    unsetenv("RUNTIME_DIRECTORY");
    const std::string helper = std::string(VANTREL_SOURCE_DIR) + "/docs/vantrel-socket-node";
    execl("/bin/sh", "sh", helper.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  return {pid, ends[0]};
}

// What the caller reads until `until` shows up or the helper closes the line.
std::string ReadUntil(int socket, const std::string& until) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.find(until) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{socket, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(socket, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// A helper and its door left running by a failed expectation are ended with the test.
struct KillOnExit {
  std::vector<pid_t> groups;
  ~KillOnExit() {
    for (const pid_t g : groups) kill(-g, SIGKILL);
  }
};

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SocketNode, MaxNodesTwoTurnsTheThirdCallerAwayAndLeavesNoFolder) {
  harness::TempGameDir dir;
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\r\nMAXNODES 2\r\n");
  // Says which node its drop file names, complains on stderr, holds on for one line.
  dir.Write("door", "#!/bin/sh\necho \"door on node $(sed -n 11p \"${1#/DROP:}\" | tr -d '\\r')\"\n"
                    "echo 'door trouble' >&2\nread line\n");
  chmod(dir.File("door").c_str(), 0755);
  harness::TempGameDir tmp(false);

  KillOnExit cleanup;
  const Caller first = Call(dir, tmp.path().string());
  cleanup.groups.push_back(first.pid);
  EXPECT_NE(std::string::npos, ReadUntil(first.socket, "door on node 1\n").find("door on node 1\n"));
  const Caller second = Call(dir, tmp.path().string());
  cleanup.groups.push_back(second.pid);
  EXPECT_NE(std::string::npos, ReadUntil(second.socket, "door on node 2\n").find("door on node 2\n"));
  const Caller third = Call(dir, tmp.path().string());
  cleanup.groups.push_back(third.pid);
  // Exactly the busy line: none of the helper's own complaints reach the caller.
  ASSERT_EQ("All nodes are busy. Please call again later.\r\n", ReadUntil(third.socket, "\x04"));
  EXPECT_EQ(1, Wait(third.pid));

  for (const Caller& c : {first, second}) {
    ASSERT_EQ(1, write(c.socket, "\n", 1));
    EXPECT_EQ(0, Wait(c.pid));
    close(c.socket);
  }
  close(third.socket);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "every call's folder is gone";
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("socket helper: all 2 nodes are busy"))
      << dir.Read("VANTREL.LOG");
}

}  // namespace
