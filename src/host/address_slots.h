#pragma once
// How many callers each address has at once. Telnet, SSH and rlogin callers take a
// slot when they are accepted; a web connection takes one only when it opens the
// terminal, so the pages a browser fetches beside it never crowd out a player.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace host {

class AddressSlots {
 public:
  class Slot {
   public:
    Slot(AddressSlots& slots, std::string peer) : slots_(&slots), peer_(std::move(peer)) {}
    ~Slot() {
      if (slots_ != nullptr) slots_->Give(peer_);
    }
    Slot(Slot&& other) noexcept : slots_(other.slots_), peer_(std::move(other.peer_)) { other.slots_ = nullptr; }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    Slot& operator=(Slot&& other) noexcept {
      if (this != &other) {
        if (slots_ != nullptr) slots_->Give(peer_);
        slots_ = other.slots_;
        peer_ = std::move(other.peer_);
        other.slots_ = nullptr;
      }
      return *this;
    }

   private:
    AddressSlots* slots_;
    std::string peer_;
  };

  // A slot for `peer`, or nullopt when it already holds `limit`.
  std::optional<Slot> Take(const std::string& peer, int limit) {
    const std::lock_guard<std::mutex> guard(mutex_);
    int& held = held_[peer];
    if (held >= limit) return std::nullopt;
    ++held;
    return std::optional<Slot>(std::in_place, *this, peer);
  }

 private:
  void Give(const std::string& peer) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto it = held_.find(peer);
    if (it != held_.end() && --it->second <= 0) held_.erase(it);
  }

  std::mutex mutex_;
  std::map<std::string, int> held_;
};

}  // namespace host
