/*
 * Decides who gets a place before the game and carries the decision out. DecideAdmission is pure:
 * it takes a snapshot of the places and answers with a refusal or the indexes to evict. Enter and
 * Move both go through Place, which builds that snapshot, applies the verdict to entries_ under
 * one hold of the mutex, and hangs up the victims afterwards. Leave gives a place back.
 */
#include "host/admission.h"

#include <algorithm>

#include "host/call.h"
#include "host/socket_io.h"

namespace host {

namespace {

// A page connection in the middle of a request does not count as silent however long it has been
// quiet, while a login is judged by its time alone.
bool Silent(const PlaceView& place, const AdmissionLimits& limits) {
  if (place.stage == Stage::kPage) return place.awaiting && place.silentMs >= limits.pageSilentMs;
  return place.silentMs >= limits.loginSilentMs;
}

// The place to give up among those `eligible` allows: from the address that holds the
// most of them, the longest silent; npos when none is silent.
template <typename Eligible>
std::size_t ChooseVictim(const std::vector<PlaceView>& places, const std::vector<bool>& gone,
                         const AdmissionLimits& limits, Eligible eligible) {
  // Only places that could be given up count towards an address's share, so its logins do not
  // weigh when page places are being chosen from.
  std::map<std::string, int> held;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!gone[i] && eligible(places[i])) ++held[places[i].address];
  std::size_t best = std::string::npos;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (gone[i] || !eligible(places[i]) || !Silent(places[i], limits)) continue;
    if (best == std::string::npos) {
      best = i;
      continue;
    }
    const int mine = held[places[i].address];
    const int theirs = held[places[best].address];
    // Share comes first and silence only breaks ties; on a full tie the earlier index stays.
    if (mine > theirs || (mine == theirs && places[i].silentMs > places[best].silentMs)) best = i;
  }
  return best;
}

}  // namespace

const char* RefusalLine(Refusal refusal) {
  return refusal == Refusal::kTooManyFromAddress ? kTooManyFromAddressLine : kTooManyLoginsLine;
}

const char* RefusalReason(Refusal refusal) {
  return refusal == Refusal::kTooManyFromAddress ? "too many connections from this address" : "too many logins at once";
}

// 16 logins give 48 page places, the same pair as the defaults in AdmissionLimits.
int PagePlacesFor(int logins) { return 2 * logins + 16; }

AdmissionVerdict DecideAdmission(const std::vector<PlaceView>& places, const std::string& address, Stage stage,
                                 const AdmissionLimits& limits) {
  AdmissionVerdict verdict;
  // Marks places already given up in this decision, so later counts leave them out and none is
  // chosen twice.
  std::vector<bool> gone(places.size(), false);
  const auto count = [&](auto eligible) {
    int n = 0;
    for (std::size_t i = 0; i < places.size(); ++i)
      if (!gone[i] && eligible(places[i])) ++n;
    return n;
  };
  const auto sameAddress = [&](const PlaceView& p) { return !address.empty() && p.address == address; };
  const auto sameAddressAt = [&](Stage at) {
    return [&, at](const PlaceView& p) { return sameAddress(p) && p.stage == at; };
  };
  // An address's logins are held to its limit; with its page fetches it may hold a
  // few more, as many as a browser opens at once for one page.
  const auto makeRoom = [&](auto counted, int limit, auto victims) {
    // Frees at most one place, which is enough as long as the count has not gone past the limit.
    if (address.empty() || count(counted) < limit) return true;
    const std::size_t victim = ChooseVictim(places, gone, limits, victims);
    if (victim == std::string::npos) return false;
    gone[victim] = true;
    verdict.evict.push_back(victim);
    return true;
  };
  // An address with its full number of logins is refused outright, even if some of them are
  // silent; evicting its own logins is not tried.
  if (stage == Stage::kLogin && !address.empty() && count(sameAddressAt(Stage::kLogin)) >= limits.perAddress)
    return AdmissionVerdict{Refusal::kTooManyFromAddress, {}};
  // With limits of 4 and 8, an address holding 3 logins and 9 pages is at 12, so its new login
  // costs it one idle page.
  if (!makeRoom(sameAddress, limits.perAddress + limits.pageExtra, sameAddressAt(Stage::kPage)))
    return AdmissionVerdict{Refusal::kTooManyFromAddress, {}};
  const auto sameStage = [&](const PlaceView& p) { return p.stage == stage; };
  if (count(sameStage) >= (stage == Stage::kLogin ? limits.logins : limits.pages)) {
    const std::size_t victim = ChooseVictim(places, gone, limits, sameStage);
    // A fresh verdict is returned, dropping an eviction noted above, so nobody is hung up for a
    // newcomer who is refused.
    if (victim == std::string::npos) return AdmissionVerdict{Refusal::kTooManyLogins, {}};
    verdict.evict.push_back(victim);
  }
  return verdict;
}

Refusal Admission::Enter(const std::shared_ptr<CallControl>& call, const std::string& address, Stage stage,
                         const AdmissionLimits& limits) {
  return Place(call.get(), call, address, stage, limits);
}

Refusal Admission::Move(CallControl& call, const std::string& address, Stage stage, const AdmissionLimits& limits) {
  std::weak_ptr<CallControl> handle;
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto it = entries_.find(&call);
    if (it == entries_.end()) return Refusal::kTooManyLogins;  // its place was taken meanwhile
    handle = it->second.call;
  }
  // Place locks mutex_ itself, and std::mutex is not recursive, so the lock above has to end
  // first.
  return Place(&call, handle, address, stage, limits);
}

Refusal Admission::Place(const CallControl* key, const std::weak_ptr<CallControl>& call, const std::string& address,
                         Stage stage, const AdmissionLimits& limits) {
  std::vector<std::shared_ptr<CallControl>> victims;
  Refusal refusal = Refusal::kNone;
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    std::vector<PlaceView> views;
    std::vector<std::map<const CallControl*, Entry>::iterator> at;
    for (auto it = entries_.begin(); it != entries_.end();) {
      const std::shared_ptr<CallControl> held = it->second.call.lock();
      if (held == nullptr) {
        it = entries_.erase(it);
        continue;
      }
      // The call's own entry is left out, so a move is not counted against itself. `views` and
      // `at` grow together, which lets the verdict's indexes find the map entries.
      if (it->first != key) {
        views.push_back(PlaceView{it->second.address, it->second.stage, SilentMs(held->socket()),
                                  it->second.stage == Stage::kLogin || held->awaitingRequest()});
        at.push_back(it);
      }
      ++it;
    }
    const AdmissionVerdict verdict = DecideAdmission(views, address, stage, limits);
    refusal = verdict.refusal;
    if (refusal == Refusal::kNone) {
      for (const std::size_t i : verdict.evict) {
        victims.push_back(at[i]->second.call.lock());
        // Erasing from a std::map leaves the other iterators in `at` valid.
        entries_.erase(at[i]);
      }
      entries_[key] = Entry{call, address, stage};
    } else {
      // A refused move also loses the place the call held before.
      entries_.erase(key);
    }
  }
  // Done after mutex_ is released, so that hanging up does not block other callers or deadlock if
  // it leads back to Leave.
  for (const std::shared_ptr<CallControl>& victim : victims)
    if (victim != nullptr) victim->Evict();
  return refusal;
}

void Admission::Leave(const CallControl& call) {
  const std::lock_guard<std::mutex> guard(mutex_);
  // Does nothing when the place was already taken by a newcomer.
  entries_.erase(&call);
}

int Admission::Held(Stage stage) {
  const std::lock_guard<std::mutex> guard(mutex_);
  // Entries of calls that have died count here until the next Place sweeps them out.
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const auto& e) { return e.second.stage == stage; }));
}

}  // namespace host
