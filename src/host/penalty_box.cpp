/*
 * Keeps two maps by address under one mutex: when each penalty ends, and when accounts were made.
 * Both adding methods call Trim first, so neither map grows without bound.
 */
#include "host/penalty_box.h"

#include <algorithm>

namespace host {

namespace {

// Beyond this many addresses, the oldest entries make room: a flood of sources costs
// memory only up to here.
constexpr std::size_t kMaxAddresses = 65536;
constexpr auto kHour = std::chrono::hours(1);

}  // namespace

// Needs mutex_ held. Lapsed entries are swept only above 32768, so small maps cost no scan;
// afterwards each map is below its cap, with room for one more.
void PenaltyBox::Trim(Clock::time_point now) {
  if (until_.size() > kMaxAddresses / 2)
    std::erase_if(until_, [&](const auto& entry) { return entry.second <= now; });
  while (until_.size() >= kMaxAddresses) until_.erase(until_.begin());
  if (made_.size() > kMaxAddresses / 2)
    std::erase_if(made_, [&](const auto& entry) { return entry.second.empty() || entry.second.back() + kHour <= now; });
  while (made_.size() >= kMaxAddresses) made_.erase(made_.begin());
}

int PenaltyBox::Penalise(const std::string& address, Clock::time_point now, int stepSeconds, int maxSeconds) {
  if (stepSeconds <= 0) return 0;
  const std::lock_guard<std::mutex> guard(mutex_);
  Trim(now);
  Clock::time_point& until = until_[address];
  // A new or lapsed entry counts from now. With a step of 10 and a most of 25, three calls at one
  // moment give 10, 20 and 25.
  until = std::min(std::max(until, now) + std::chrono::seconds(stepSeconds), now + std::chrono::seconds(maxSeconds));
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(until - now).count());
}

int PenaltyBox::SecondsLeft(const std::string& address, Clock::time_point now) {
  const std::lock_guard<std::mutex> guard(mutex_);
  const auto it = until_.find(address);
  if (it == until_.end() || it->second <= now) return 0;
  // Rounded up, so a penalty with 200 ms left reports 1 and not the 0 that means none.
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(it->second - now).count());
}

bool PenaltyBox::MayRegister(const std::string& address, Clock::time_point now, int perHour) {
  if (perHour <= 0) return true;
  const std::lock_guard<std::mutex> guard(mutex_);
  // Looked up with find, so asking never adds an entry.
  const auto it = made_.find(address);
  if (it == made_.end()) return true;
  std::deque<Clock::time_point>& times = it->second;
  while (!times.empty() && times.front() + kHour <= now) times.pop_front();
  return static_cast<int>(times.size()) < perHour;
}

void PenaltyBox::Registered(const std::string& address, Clock::time_point now) {
  const std::lock_guard<std::mutex> guard(mutex_);
  Trim(now);
  made_[address].push_back(now);
}

}  // namespace host
