#pragma once
// An SSH caller, through libssh's server side: password login against the host's
// accounts (the name "new" gets in without one, to register), one session channel with
// a pty and a shell. The pty's terminal type picks UTF-8 or code page 437. The door
// cannot speak SSH, so the host carries the bytes between the channel and the door.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/caller_stream.h"

struct ssh_session_struct;
struct ssh_channel_struct;
struct ssh_event_struct;

namespace host {

class SshServerKey;

struct SshLogin {
  bool newUser = false;  // logged in as "new": registration follows in the channel
  std::string name;
  int number = 0;
};
// Checks a name and password; nullopt when they are wrong.
using SshPasswordCheck = std::function<std::optional<SshLogin>(const std::string& user, const std::string& password)>;

class SshStream : public CallerStream {
 public:
  SshStream(int socket, std::string peer);
  ~SshStream() override;
  SshStream(const SshStream&) = delete;
  SshStream& operator=(const SshStream&) = delete;

  enum class Outcome { kShell, kTooManyTries, kTimedOut, kGone };
  // Key exchange, login and the shell request, within `timeoutMs`. After a wrong
  // password the next try waits longer; the third wrong one ends the connection.
  // From then on no write to the caller waits longer than `writeMs`.
  Outcome Accept(SshServerKey& key, int timeoutMs, int writeMs, int stopFd, const SshPasswordCheck& check);
  const SshLogin& login() const { return login_; }
  // What libssh last said went wrong.
  std::string error() const;

  const std::string& peer() const override { return peer_; }
  int socket() const override { return socket_; }
  bool ReadAvailable(std::string& out) override;
  bool Write(std::string_view bytes, int timeoutMs) override;
  TerminalInfo terminal() const override { return terminal_; }
  DoorLink link() const override { return DoorLink::kBridged; }

 private:
  struct Callbacks;
  friend struct Callbacks;

  int socket_;
  std::string peer_;
  ssh_session_struct* session_ = nullptr;
  ssh_event_struct* event_ = nullptr;
  ssh_channel_struct* channel_ = nullptr;
  std::unique_ptr<Callbacks> callbacks_;
  const SshPasswordCheck* check_ = nullptr;
  int stopFd_ = -1;
  int failures_ = 0;
  bool authenticated_ = false;
  bool shell_ = false;
  bool closed_ = false;
  bool sessionOwnsSocket_ = false;
  SshLogin login_;
  TerminalInfo terminal_;
  std::string incoming_;
};

}  // namespace host
