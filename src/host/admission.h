#pragma once
// Who may hold one of the host's places before the game: a connection takes a place
// when it is accepted (a browser's page fetch in the page places, every other caller
// in the login places) and gives it back when it reaches a node or ends. The places
// are shared fairly: one address holds at most MAXPERADDRESS logins (and a few page
// fetches beside them), and when the
// login places (MAXLOGINS) or the page places are full, a newcomer takes the place of
// a silent one, chosen from the address that holds the most, the longest silent first.
// So connections that only sit there can never keep an honest caller out.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class CallControl;

enum class Stage { kPage, kLogin };

struct AdmissionLimits {
  int perAddress = 4;
  // The page fetches an address may have beside its logins: a browser opens up to six
  // connections at once for one page.
  int pageExtra = 8;
  int logins = 16;
  int pages = 48;
  // A login that has sent nothing for this long may lose its place; a page
  // connection only while it waits for its next request.
  int loginSilentMs = 1000;
  int pageSilentMs = 200;
};

// The page places that go with `logins` login places.
int PagePlacesFor(int logins);

// One place as the rule sees it. An empty address is not counted per address (a
// proxy's connection before it names its caller).
struct PlaceView {
  std::string address;
  Stage stage = Stage::kLogin;
  int silentMs = 0;
  bool awaiting = true;  // between requests (pages); logins always count as waiting
};

enum class Refusal { kNone, kTooManyFromAddress, kTooManyLogins };

inline constexpr const char* kTooManyFromAddressLine = "Too many connections from your address.";
inline constexpr const char* kTooManyLoginsLine = "Too many callers are logging in. Please call back later.";
inline constexpr const char* kPenaltyLine = "Too many failed logins from your address. Please call back later.";

// What the caller is told, and what the log says.
const char* RefusalLine(Refusal refusal);
const char* RefusalReason(Refusal refusal);

struct AdmissionVerdict {
  Refusal refusal = Refusal::kNone;
  std::vector<std::size_t> evict;  // indexes into the places, to be hung up
};

// The rule alone: whether a newcomer from `address` at `stage` gets a place among
// `places`, and whose places it takes.
AdmissionVerdict DecideAdmission(const std::vector<PlaceView>& places, const std::string& address, Stage stage,
                                 const AdmissionLimits& limits);

// The places held now; safe from every thread.
class Admission {
 public:
  // Takes a place for `call`, hanging up whoever it replaces.
  Refusal Enter(const std::shared_ptr<CallControl>& call, const std::string& address, Stage stage,
                const AdmissionLimits& limits);
  // Moves the place `call` holds to `address` and `stage`, by the same rule.
  Refusal Move(CallControl& call, const std::string& address, Stage stage, const AdmissionLimits& limits);
  void Leave(const CallControl& call);
  int Held(Stage stage);

 private:
  struct Entry {
    std::weak_ptr<CallControl> call;
    std::string address;
    Stage stage;
  };
  Refusal Place(const CallControl* key, const std::weak_ptr<CallControl>& call, const std::string& address, Stage stage,
                const AdmissionLimits& limits);

  std::mutex mutex_;
  std::map<const CallControl*, Entry> entries_;
};

}  // namespace host
