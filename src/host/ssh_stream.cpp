/*
 * Runs the server side of one SSH connection through libssh. The constructor fills in the
 * callbacks, and Accept exchanges keys and polls the session until a shell is asked for. While it
 * polls, libssh calls back on the same thread, and the callbacks record the login, channel,
 * terminal and typing in the stream. ReadAvailable and Write then serve the game, and they poll
 * too, so input and a close can arrive during either. Accept must come first, as it sets up the
 * session they use.
 */
#include "host/ssh_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "host/ssh_server_key.h"
#include "host/terminal_kind.h"

namespace host {

namespace {

constexpr int kMaxTries = 3;
constexpr int kFirstDelayMs = 1000;
// What a caller may have typed ahead before the host reads it.
constexpr std::size_t kMaxIncoming = 64 * 1024;

// Waits `ms` milliseconds, or less when stopFd becomes readable, so a stopping host is not held
// up.
void Pause(int stopFd, int ms) {
  pollfd p{stopFd, POLLIN, 0};
  poll(&p, 1, ms);
}

}  // namespace

// libssh calls back into plain functions; these hand each call to the stream.
struct SshStream::Callbacks {
  // libssh keeps pointers to these two structs, so they must outlive the session and the channel;
  // the destructor's body frees both before callbacks_ goes.
  ssh_server_callbacks_struct server{};
  ssh_channel_callbacks_struct channel{};

  static SshStream& Of(void* data) { return *static_cast<SshStream*>(data); }

  // Asks check_ about one password and counts the wrong ones. After the third, further tries are
  // denied without asking it, and Accept's loop ends the call.
  static int Password(ssh_session, const char* user, const char* password, void* data) {
    SshStream& s = Of(data);
    if (s.failures_ >= kMaxTries || user == nullptr || password == nullptr) return SSH_AUTH_DENIED;
    if (std::optional<SshLogin> found = (*s.check_)(user, password)) {
      s.login_ = *found;
      s.authenticated_ = true;
      return SSH_AUTH_SUCCESS;
    }
    ++s.failures_;
    // The first wrong try waits 1000 ms and the second 2000. The third does not wait, since the
    // call is about to end.
    if (s.failures_ < kMaxTries) Pause(s.stopFd_, kFirstDelayMs << (s.failures_ - 1));
    return SSH_AUTH_DENIED;
  }

  // Lets exactly "new" in without asking for a password; everyone else is denied here and has to
  // use the password method.
  static int None(ssh_session, const char* user, void* data) {
    SshStream& s = Of(data);
    if (user == nullptr || std::strcmp(user, "new") != 0) return SSH_AUTH_DENIED;
    s.login_ = SshLogin{true, {}, 0};
    s.authenticated_ = true;
    return SSH_AUTH_SUCCESS;
  }

  static ssh_channel OpenSession(ssh_session session, void* data) {
    SshStream& s = Of(data);
    // One session channel for each call, and only after the login; nullptr refuses the request.
    if (!s.authenticated_ || s.channel_ != nullptr) return nullptr;
    s.channel_ = ssh_channel_new(session);
    // Set at once, because the client's terminal and shell requests come on this channel next.
    if (s.channel_ != nullptr) ssh_set_channel_callbacks(s.channel_, &s.callbacks_->channel);
    return s.channel_;
  }

  static int Data(ssh_session, ssh_channel, void* bytes, uint32_t size, int, void* data) {
    SshStream& s = Of(data);
    const std::size_t room = kMaxIncoming - std::min(kMaxIncoming, s.incoming_.size());
    s.incoming_.append(static_cast<const char*>(bytes), std::min<std::size_t>(size, room));
    // Reporting the full size tells libssh that everything was taken, so what does not fit is
    // dropped. With 65000 bytes held and 1000 arriving, 536 are kept.
    return static_cast<int>(size);
  }

  // A client that only ends its sending side counts as gone too, since no more typing can come.
  static void Eof(ssh_session, ssh_channel, void* data) { Of(data).closed_ = true; }
  static void Close(ssh_session, ssh_channel, void* data) { Of(data).closed_ = true; }

  static int Pty(ssh_session, ssh_channel, const char* term, int width, int height, int, int, void* data) {
    SshStream& s = Of(data);
    s.terminal_.type = term == nullptr ? "" : std::string(term).substr(0, 40);
    const TerminalKind kind = KindOfTerminal(s.terminal_.type);
    s.terminal_.utf8 = kind.utf8;
    s.terminal_.ansi = kind.ansi;
    // A size outside 1 to 999 is ignored and the earlier value stays.
    if (width > 0 && width < 1000) s.terminal_.columns = width;
    if (height > 0 && height < 1000) s.terminal_.rows = height;
    return 0;
  }

  static int WindowChange(ssh_session, ssh_channel, int width, int height, int, int, void* data) {
    SshStream& s = Of(data);
    if (width > 0 && width < 1000) s.terminal_.columns = width;
    if (height > 0 && height < 1000) s.terminal_.rows = height;
    return 0;
  }

  static int Shell(ssh_session, ssh_channel, void* data) {
    // Ends the loop in Accept.
    Of(data).shell_ = true;
    return 0;
  }

  // Commands, subsystems and forwarding are refused: this server only plays the game.
  static int Refuse(ssh_session, ssh_channel, const char*, void*) { return -1; }
};

// libssh closes the descriptor it was given, so it gets a copy of its own; hanging up
// the call's socket still ends the connection.
SshStream::SshStream(int socket, std::string peer)
    : socket_(fcntl(socket, F_DUPFD_CLOEXEC, 0)), peer_(std::move(peer)), callbacks_(std::make_unique<Callbacks>()) {
  // Records the struct's size, by which libssh tells which callbacks it has, so it comes before
  // the struct is handed over.
  ssh_callbacks_init(&callbacks_->server);
  callbacks_->server.userdata = this;
  callbacks_->server.auth_password_function = &Callbacks::Password;
  callbacks_->server.auth_none_function = &Callbacks::None;
  callbacks_->server.channel_open_request_session_function = &Callbacks::OpenSession;
  ssh_callbacks_init(&callbacks_->channel);
  callbacks_->channel.userdata = this;
  callbacks_->channel.channel_data_function = &Callbacks::Data;
  callbacks_->channel.channel_eof_function = &Callbacks::Eof;
  callbacks_->channel.channel_close_function = &Callbacks::Close;
  callbacks_->channel.channel_pty_request_function = &Callbacks::Pty;
  callbacks_->channel.channel_pty_window_change_function = &Callbacks::WindowChange;
  callbacks_->channel.channel_shell_request_function = &Callbacks::Shell;
  callbacks_->channel.channel_exec_request_function = &Callbacks::Refuse;
  callbacks_->channel.channel_subsystem_request_function = &Callbacks::Refuse;
  session_ = ssh_new();
}

SshStream::~SshStream() {
  // The order matters: the channel belongs to the session and goes first, and the event must let
  // go of the session before that is freed.
  if (channel_ != nullptr) {
    ssh_channel_close(channel_);
    ssh_channel_free(channel_);
  }
  if (event_ != nullptr) {
    if (session_ != nullptr) ssh_event_remove_session(event_, session_);
    ssh_event_free(event_);
  }
  if (session_ != nullptr) {
    if (sessionOwnsSocket_) ssh_disconnect(session_);
    ssh_free(session_);
  }
  // Once the session has taken the descriptor, libssh closes it; closing it here as well could hit
  // a number already in use elsewhere.
  if (!sessionOwnsSocket_ && socket_ >= 0) close(socket_);
}

SshStream::Outcome SshStream::Accept(SshServerKey& key, int timeoutMs, int writeMs, int stopFd,
                                     const SshPasswordCheck& check) {
  if (session_ == nullptr || socket_ < 0) return Outcome::kGone;
  // Only a pointer is kept, so the caller's check must live until Accept returns.
  check_ = &check;
  stopFd_ = stopFd;
  // libssh takes whole seconds here, so 500 ms becomes 1 rather than 0.
  long seconds = std::max(1, timeoutMs / 1000);
  ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &seconds);
  if (!key.Accept(session_, socket_)) return Outcome::kGone;
  sessionOwnsSocket_ = true;
  ssh_set_server_callbacks(session_, &callbacks_->server);
  ssh_set_auth_methods(session_, SSH_AUTH_METHOD_PASSWORD);
  if (ssh_handle_key_exchange(session_) != SSH_OK) return Outcome::kGone;
  event_ = ssh_event_new();
  if (event_ == nullptr || ssh_event_add_session(event_, session_) != SSH_OK) return Outcome::kGone;
  // The login's time starts here; the key exchange before it is not counted.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!shell_) {
    // Looked at before closed_, so a client that leaves after its third wrong password is still
    // reported for the tries.
    if (failures_ >= kMaxTries) return Outcome::kTooManyTries;
    if (closed_) return Outcome::kGone;
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::kTimedOut;
    pollfd stop{stopFd, POLLIN, 0};
    if (poll(&stop, 1, 0) > 0) return Outcome::kGone;
    // The event does not watch stopFd or the deadline, so the wait is cut into half seconds to
    // look at both again.
    if (ssh_event_dopoll(event_, 500) == SSH_ERROR) return Outcome::kGone;
  }
  // libssh's own flush of a full socket waits this long at most.
  long writeSeconds = std::max(1, writeMs / 1000);
  ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &writeSeconds);
  return channel_ != nullptr ? Outcome::kShell : Outcome::kGone;
}

std::string SshStream::error() const {
  if (session_ == nullptr) return "no session";
  const char* text = ssh_get_error(session_);
  // libssh's text is empty when the client left without an error being recorded.
  return text == nullptr || *text == '\0' ? "the client went" : text;
}

bool SshStream::ReadAvailable(std::string& out) {
  if (event_ == nullptr || channel_ == nullptr) return false;
  // A timeout of 0 takes only what has already arrived; the Data callback puts it in incoming_.
  if (ssh_event_dopoll(event_, 0) == SSH_ERROR) return false;
  out += incoming_;
  incoming_.clear();
  // Typing that came along with a close is already in `out` when this returns false.
  return !closed_ && ssh_channel_is_open(channel_) != 0;
}

// A client that stops reading stops adjusting the channel's window, or his line stops
// taking bytes: the host writes only what the window takes and waits for room and for
// the socket until the deadline, so the call ends instead of the write blocking.
bool SshStream::Write(std::string_view bytes, int timeoutMs) {
  if (channel_ == nullptr || closed_) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!bytes.empty()) {
    if (closed_ || ssh_channel_is_open(channel_) == 0) return false;
    const std::uint32_t window = ssh_channel_window_size(channel_);
    if (window == 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) return false;
      // Polling is what receives the client's window adjustment. It may also run the close
      // callbacks, which is why each round checks closed_ again.
      if (ssh_event_dopoll(event_, static_cast<int>(std::min<long long>(left, 100))) == SSH_ERROR) return false;
      continue;
    }
    // With 100000 bytes to send and a window of 40000, the first write offers 32768; if all are
    // taken, the next offers the remaining 7232, and then the loop waits for room.
    const std::size_t size = std::min<std::size_t>({bytes.size(), window, 32768});
    const int n = ssh_channel_write(channel_, bytes.data(), static_cast<uint32_t>(size));
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (n == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
  // libssh keeps what the socket does not take; a caller whose line takes nothing
  // within the deadline has gone.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // At least 1 ms is passed, because libssh gives negative timeouts meanings of their own, such as
  // waiting without end.
  return ssh_blocking_flush(session_, static_cast<int>(std::max<long long>(1, left.count()))) == SSH_OK;
}

}  // namespace host
