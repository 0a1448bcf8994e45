#include "host/ssh_server_key.h"
#include "host/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libssh/libssh.h>
#include <libssh/server.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Writes a new key through a temporary file made with mode 0600 from the start, so the
// secret is never readable by others, not even for a moment.
bool MakeKey(const std::string& path, std::string& error) {
  ssh_key key = nullptr;
  if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &key) != SSH_OK) {
    error = "cannot make an ed25519 key";
    return false;
  }
  char* text = nullptr;
  const int exported = ssh_pki_export_privkey_base64(key, nullptr, nullptr, nullptr, &text);
  ssh_key_free(key);
  if (exported != SSH_OK || text == nullptr) {
    error = "cannot write the new key";
    return false;
  }
  const std::string body = std::string(text) + (std::strlen(text) > 0 && text[std::strlen(text) - 1] == '\n' ? "" : "\n");
  ssh_string_free_char(text);
  return WriteFileAtomically(path, body, error);
}

}  // namespace

SshServerKey::SshServerKey(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (!MakeKey(path, error_)) return;
  } else if ((info.st_mode & 077) != 0) {
    // A key others could read is no secret any more; say so rather than use it.
    error_ = path + " may be read by others (make it mode 0600)";
    return;
  }
  ssh_key loaded = nullptr;
  if (ssh_pki_import_privkey_file(path.c_str(), nullptr, nullptr, nullptr, &loaded) != SSH_OK) {
    error_ = path + " is no private key libssh can read";
    return;
  }
  ssh_key_free(loaded);
  ssh_bind bind = ssh_bind_new();
  if (bind == nullptr) {
    error_ = "libssh cannot start";
    return;
  }
  bool processConfig = false;
  ssh_bind_options_set(bind, SSH_BIND_OPTIONS_PROCESS_CONFIG, &processConfig);
  if (ssh_bind_options_set(bind, SSH_BIND_OPTIONS_HOSTKEY, path.c_str()) != SSH_OK) {
    error_ = path + ": " + ssh_get_error(bind);
    ssh_bind_free(bind);
    return;
  }
  bind_ = bind;
}

SshServerKey::~SshServerKey() {
  if (bind_ != nullptr) ssh_bind_free(bind_);
}

bool SshServerKey::Accept(ssh_session_struct* session, int socket) {
  const std::lock_guard<std::mutex> guard(accepting_);
  return ssh_bind_accept_fd(bind_, session, socket) == SSH_OK;
}

}  // namespace host
