#pragma once
// An rlogin caller (RFC 1282), linked in by another board: it opens with a zero byte,
// the client's user name, the server user name and "terminal/speed", each ended by a
// zero byte; the host answers one zero byte, and from then on bytes are plain. The
// other board vouches for its caller, so no password is asked.
#include <string>
#include <string_view>

#include "host/caller_stream.h"

namespace host {

struct RloginHello {
  std::string clientUser;
  std::string serverUser;
  std::string terminal;  // without the "/speed"
};

enum class HelloState { kNeedMore, kDone, kBad };
// Looks at what has arrived so far; on kDone, `hello` holds the three names and
// `used` the bytes they took.
HelloState ParseRloginHello(const std::string& bytes, RloginHello& hello, std::size_t& used);

// The caller's name at his board. In RFC 1282's order it is the server user name,
// which is what `rlogin -l name` and most boards send, else the client's user name;
// boards that send a password first and the user name second give it second (and the
// password is never looked at).
std::string RloginCallerName(const RloginHello& hello, bool passwordFirst);

// The name a linked board's caller plays under: his name, "@" and the board's tag
// ("Cara Three@ABC"). No host account can have an "@", and each board has its own
// tag, so a linked caller is never a host account or another board's player.
std::string TaggedName(std::string_view name, std::string_view tag);
// The longest name a caller of a board with `tag` may have.
std::size_t MaxNameBeforeTag(std::string_view tag);

class RloginStream : public CallerStream {
 public:
  RloginStream(int socket, std::string peer) : socket_(socket), peer_(std::move(peer)) {}

  // Reads the opening within `timeoutMs`; false for a bad one or a caller that went.
  bool ReadHello(int timeoutMs, int stopFd);
  const RloginHello& hello() const { return hello_; }

  const std::string& peer() const override { return peer_; }
  int socket() const override { return socket_; }
  bool ReadAvailable(std::string& out) override;
  bool Write(std::string_view bytes, int timeoutMs) override;
  TerminalInfo terminal() const override { return terminal_; }
  DoorLink link() const override { return DoorLink::kStdioSocket; }
  void PrepareHandOver() override;

 private:
  int socket_;
  std::string peer_;
  RloginHello hello_;
  TerminalInfo terminal_;
  std::string early_;  // bytes that came right after the opening
};

}  // namespace host
