#pragma once
// A caller's connection as the host sees it: bytes in and out with the protocol taken
// care of, a peer address, and the way the door is to be handed the caller. Telnet,
// SSH and rlogin are transports behind it; a web terminal can be another.
#include <string>
#include <string_view>

namespace host {

struct TerminalInfo {
  std::string type;  // as the client named it; empty when it named none
  bool utf8 = false;
  bool ansi = true;
  int columns = 80;
  int rows = 25;
};

enum class DoorLink {
  kTelnetSocket,  // the door does telnet on the inherited socket (DOOR32.SYS type 2)
  kStdioSocket,   // the socket carries plain bytes: it becomes the door's standard I/O
  kBridged,       // the host carries bytes between the caller and the door's standard I/O
};

class CallerStream {
 public:
  virtual ~CallerStream() = default;

  virtual const std::string& peer() const = 0;
  // The descriptor to poll for the caller's bytes; also the one a hang-up shuts down.
  virtual int socket() const = 0;
  // Takes what the caller has sent without waiting: data goes to `out`, protocol bytes
  // are answered. False once the caller has gone.
  virtual bool ReadAvailable(std::string& out) = 0;
  // Sends `bytes` as data (escaped as the protocol needs); waits at most `timeoutMs`
  // for a slow caller. False when the caller has gone or does not take them.
  virtual bool Write(std::string_view bytes, int timeoutMs) = 0;
  virtual TerminalInfo terminal() const = 0;
  virtual DoorLink link() const = 0;
  // Ready the socket for the door (blocking mode, nothing left buffered).
  virtual void PrepareHandOver() {}
  // The caller plays under this account name now, in the game in `gameDirectory` (a
  // web page follows his map).
  virtual void Playing(const std::string& /*accountName*/, const std::string& /*gameDirectory*/) {}
  // While the host carries bytes to and from the door: milliseconds until work the
  // stream put off falls due (a web page's map), -1 for none; the host's wait ends then
  // and calls DoDue, which is false when the caller has gone.
  virtual int MsUntilDue() const { return -1; }
  virtual bool DoDue(int /*timeoutMs*/) { return true; }
};

}  // namespace host
