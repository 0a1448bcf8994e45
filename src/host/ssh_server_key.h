#pragma once
// The SSH side's identity: an ed25519 host key, made on the first start and kept in the
// game directory where only the host's user may read it, loaded into one libssh bind
// that every SSH connection is accepted through.
#include <mutex>
#include <string>

struct ssh_bind_struct;
struct ssh_session_struct;

namespace host {

class SshServerKey {
 public:
  // Loads `path`, making it first when it does not exist. ok() is false, with error()
  // saying why, when neither worked.
  explicit SshServerKey(const std::string& path);
  ~SshServerKey();
  SshServerKey(const SshServerKey&) = delete;
  SshServerKey& operator=(const SshServerKey&) = delete;

  bool ok() const { return bind_ != nullptr; }
  const std::string& error() const { return error_; }
  // Starts the server side of `session` on the accepted `socket`; false on failure.
  bool Accept(ssh_session_struct* session, int socket);

 private:
  ssh_bind_struct* bind_ = nullptr;
  std::string error_;
  std::mutex accepting_;
};

}  // namespace host
