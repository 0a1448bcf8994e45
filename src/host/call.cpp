/*
 * Other threads interrupt a connection's thread through flags and an eventfd: the reason is stored
 * first and the stop descriptor made readable after, so a thread woken from its wait finds the
 * reason already set. The login deadline is one atomic value on which EndLogin and ExpireIfOverdue
 * settle their race.
 */
#include "host/call.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

#include "host/socket_io.h"

namespace host {

using Clock = std::chrono::steady_clock;

std::string Who(const CallControl& call) { return std::string(ProtocolName(call.protocol())) + " " + call.address(); }

const char* ProtocolName(Protocol protocol) {
  switch (protocol) {
    case Protocol::kTelnet:
      return "telnet";
    case Protocol::kSsh:
      return "ssh";
    case Protocol::kRlogin:
      return "rlogin";
    case Protocol::kWeb:
      return "web";
  }
  return "?";
}

CallControl::CallControl(int socket, std::string peer, Protocol protocol)
    : socket_(socket), stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), peer_(std::move(peer)), protocol_(protocol),
      address_(peer_) {}

CallControl::~CallControl() {
  close(socket_);
  if (stopFd_ >= 0) close(stopFd_);
}

std::string CallControl::address() const {
  const std::lock_guard<std::mutex> guard(addressMutex_);
  return address_;
}

void CallControl::SetAddress(std::string address) {
  const std::lock_guard<std::mutex> guard(addressMutex_);
  address_ = std::move(address);
}

void CallControl::Wake() {
  const std::uint64_t one = 1;
  // An eventfd stays readable until its counter is read, so a wake sent before the other thread
  // begins to poll is not lost.
  if (write(stopFd_, &one, sizeof one) < 0) return;
}

void CallControl::Stop() {
  stopping_ = true;
  Wake();
}

void CallControl::Evict() {
  loginDeadline_ = kExpired;
  Wake();
  HangUp(socket_);
}

void CallControl::TakeOver() {
  takenOver_ = true;
  Wake();
}

void CallControl::SetLoginDeadline(Clock::time_point deadline) {
  // At least 1, since 0 would read as no login and -1 as one already hung up.
  loginDeadline_ = std::max<std::int64_t>(1, deadline.time_since_epoch().count());
}

bool CallControl::EndLogin() { return loginDeadline_.exchange(0) != kExpired; }

// The deadline is swapped out in one step, so a caller who gets through at that very
// moment is either hung up or not, never hung up while his door starts.
bool CallControl::ExpireIfOverdue(Clock::time_point now) {
  std::int64_t deadline = loginDeadline_;
  if (deadline <= 0 || now.time_since_epoch().count() < deadline) return false;
  // Fails when EndLogin put 0 there after the load above; the caller then stays connected.
  if (!loginDeadline_.compare_exchange_strong(deadline, kExpired)) return false;
  Wake();
  HangUp(socket_);
  return true;
}

}  // namespace host
