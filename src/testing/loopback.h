#pragma once
// Loopback sockets for tests and benchmarks that call a real server: a free port, and a
// connection from a chosen 127.x.y.z address (standing for another caller's address).
#include <string>

namespace harness {

// A port nobody listens on just now; 0 when none could be had.
int FreePort();
// A TCP connection to `port` on 127.0.0.1 from `source`; -1 when it could not be made.
int ConnectFrom(int port, const std::string& source);

}  // namespace harness
