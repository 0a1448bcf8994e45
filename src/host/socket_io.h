#pragma once
// Small helpers for the host's sockets. A caller who does not read never blocks a
// writer for longer than its timeout.
#include <string>
#include <string_view>

namespace host {

// Sends all of `bytes`, waiting at most `timeoutMs` in all; false when not all went.
bool SendWithin(int socket, std::string_view bytes, int timeoutMs);
// Ends the connection from any thread: a read or write blocked on it returns.
void HangUp(int socket);
void SetBlocking(int socket, bool blocking);
// Milliseconds since the far end last sent data (or connected); 0 when unknown.
int SilentMs(int socket);
// The numeric address of the far end ("" when unknown).
std::string PeerAddress(int socket);

}  // namespace host
