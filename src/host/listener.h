#pragma once
// A listening socket for one protocol, non-blocking, so one caller who connects and
// goes silent never holds up the next accept.
#include <string>

#include "host/host_context.h"
#include "host/host_settings.h"

namespace host {

class Listener {
 public:
  Listener(Protocol protocol, const Endpoint& endpoint) : protocol_(protocol), endpoint_(endpoint) {}
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // False, with `error` set, when the address cannot be bound.
  bool Open(std::string& error);
  int fd() const { return fd_; }
  Protocol protocol() const { return protocol_; }
  const Endpoint& endpoint() const { return endpoint_; }
  // The next waiting connection (non-blocking, close-on-exec), or -1 when none waits.
  int Accept();

 private:
  Protocol protocol_;
  Endpoint endpoint_;
  int fd_ = -1;
};

}  // namespace host
