/*
 * Checks the admission rule and the penalty box as plain tables, without sockets, threads or
 * waiting. The admission cases feed made-up places to DecideAdmission and compare both the refusal
 * and the exact indexes evicted. The penalty box gets its times as arguments, so hours pass at
 * once.
 */
#include "host/admission.h"

#include <gtest/gtest.h>

#include "host/penalty_box.h"

namespace host {
namespace {

using S = Stage;

// `n` silent logins from `address`, silent for `ms`.
std::vector<PlaceView> Logins(const std::string& address, int n, int ms) {
  return std::vector<PlaceView>(static_cast<std::size_t>(n), PlaceView{address, S::kLogin, ms, true});
}

std::vector<PlaceView> Pages(const std::string& address, int n, int ms, bool awaiting) {
  return std::vector<PlaceView>(static_cast<std::size_t>(n), PlaceView{address, S::kPage, ms, awaiting});
}

std::vector<PlaceView> Join(std::vector<PlaceView> a, const std::vector<PlaceView>& b) {
  // Order matters: the expected evictions are indexes into the joined list, with `a` first.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Admission, TheRuleSharesThePlacesAndNeverLetsSilenceHoldThem) {
  // In order: 4 logins per address, 8 extra pages, 16 logins, 48 pages, then silence of 1000 ms
  // for logins and 200 ms for pages.
  const AdmissionLimits limits{4, 8, 16, 48, 1000, 200};
  struct Case {
    const char* what;
    std::vector<PlaceView> places;
    std::string address;
    Stage stage;
    Refusal refusal;
    std::vector<std::size_t> evict;
  };
  // In the second case a, b, c and d hold 4 each, so silence decides and b's first login, index 4,
  // goes. In the third, a's single login is silent for 60 seconds but b, c and d hold more; they
  // tie at 2000 ms, so the earliest, index 1, goes. Where an address has 4 logins and 7 busy
  // pages, the idle page after them makes 12, the combined limit, and is evicted as index 11.
  const Case cases[] = {
      {"room", Logins("a", 3, 5000), "b", S::kLogin, Refusal::kNone, {}},
      {"16 silent from 4 addresses: the longest silent of the fullest goes",
       Join(Join(Logins("a", 4, 3000), Logins("b", 4, 9000)), Join(Logins("c", 4, 2000), Logins("d", 4, 2000))),
       "e", S::kLogin, Refusal::kNone, {4}},
      {"the busiest address loses first, however fresh",
       Join(Join(Join(Logins("a", 1, 60000), Logins("b", 4, 2000)), Join(Logins("c", 4, 2000), Logins("d", 4, 2000))),
            Logins("e", 3, 2000)),
       "f", S::kLogin, Refusal::kNone, {1}},
      {"nobody silent: refused", Logins("a", 16, 10), "b", S::kLogin, Refusal::kTooManyLogins, {}},
      {"an address at its limit is refused, silent or not", Logins("a", 4, 5000), "a", S::kLogin,
       Refusal::kTooManyFromAddress, {}},
      {"its idle page connections make room for its terminal", Join(Logins("a", 3, 10), Pages("a", 9, 300, true)),
       "a", S::kLogin, Refusal::kNone, {3}},
      {"page fetches never fill the login places",
       std::vector<PlaceView>(40, PlaceView{"p", S::kPage, 10, false}), "q", S::kLogin, Refusal::kNone, {}},
      {"a browser's page fetches beside a login are served", Join(Logins("a", 4, 10), Pages("a", 7, 0, false)), "a",
       S::kPage, Refusal::kNone, {}},
      {"beyond them, an idle page connection of the address makes room",
       Join(Logins("a", 4, 10), Join(Pages("a", 7, 0, false), Pages("a", 1, 300, true))), "a", S::kPage,
       Refusal::kNone, {11}},
      {"and a page fetch never takes a login's place", Join(Logins("a", 4, 5000), Pages("a", 8, 0, false)), "a",
       S::kPage, Refusal::kTooManyFromAddress, {}},
      {"a page connection busy with a request keeps its place", Join(Logins("a", 4, 10), Pages("a", 8, 300, false)),
       "a", S::kPage, Refusal::kTooManyFromAddress, {}},
      {"a proxy's unnamed connections are not counted per address",
       std::vector<PlaceView>(10, PlaceView{"", S::kPage, 10, false}), "", S::kPage, Refusal::kNone, {}},
  };
  for (const Case& c : cases) {
    const AdmissionVerdict verdict = DecideAdmission(c.places, c.address, c.stage, limits);
    EXPECT_EQ(c.refusal, verdict.refusal) << c.what;
    EXPECT_EQ(c.evict, verdict.evict) << c.what;
  }
}

TEST(PenaltyBox, GrowsPerFailureUpToTheMostAndWearsOff) {
  PenaltyBox box;
  const auto t0 = PenaltyBox::Clock::time_point{} + std::chrono::hours(1);
  struct Step {
    int atSeconds;
    bool fail;
    int left;
  };
  // Each failure adds 5 seconds to what is left, up to 12: 5 at second 0 has worn down to 4 at
  // second 1, becomes 9, and the next failure would make 14 but stops at 12. By second 20 it has
  // run out and the count starts over.
  const Step steps[] = {
      {0, false, 0},  {0, true, 5},  {1, true, 9},   {1, true, 12}, {2, false, 11},  // at most 12
      {20, false, 0}, {20, true, 5}, {20, true, 10}, {20, true, 12}, {20, true, 12},
  };
  for (const Step& s : steps) {
    const auto now = t0 + std::chrono::seconds(s.atSeconds);
    // The same box serves all steps, so each row depends on those before it.
    if (s.fail) box.Penalise("a", now, 5, 12);
    EXPECT_EQ(s.left, box.SecondsLeft("a", now)) << s.atSeconds;
  }
  EXPECT_EQ(0, box.SecondsLeft("b", t0)) << "per address";
  // The table leaves "a" a penalty running to second 32, yet a step of 0 must still return 0.
  EXPECT_EQ(0, box.Penalise("a", t0, 0, 12)) << "a step of 0 is off";

  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(box.MayRegister("a", t0, 3));
    // Registrations land at minutes 0, 1 and 2, which fills the limit of 3.
    box.Registered("a", t0 + std::chrono::minutes(i));
  }
  // At minute 59 all three are less than an hour old; by minute 61 the one from minute 0 no longer
  // counts.
  EXPECT_FALSE(box.MayRegister("a", t0 + std::chrono::minutes(59), 3));
  EXPECT_TRUE(box.MayRegister("b", t0, 3));
  EXPECT_TRUE(box.MayRegister("a", t0 + std::chrono::minutes(61), 3)) << "the first is an hour old";
  EXPECT_TRUE(box.MayRegister("a", t0, 0)) << "0: no limit";
}

}  // namespace
}  // namespace host
