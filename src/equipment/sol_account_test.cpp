// The SOL account: towing, paying off the debt and Get Money.
#include <gtest/gtest.h>

#include "doorkit/event_log.h"
#include "equipment/sol_menu.h"
#include "equipment/sol_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

// Plays scripted keys into SendEmergencySos, PayAccount and GetMoney, then compares the text the
// caller sees and the player record read back afterwards. Owe prepares debt and credits for a
// payment, and GetMoneyTest builds on the same fixture by adding a password setting. The
// table-driven tests set the balances anew for every row, so no row depends on the one before it.
class SolAccountTest : public testing::SolTest {
 protected:
  void Owe(store::Comp debt, store::Comp credits) {
    Change([&](store::PlayerRecord& p) {
      p.solDebt = debt;
      p.credits = credits;
    });
  }
};

TEST_F(SolAccountTest, EachTowCosts50000EvenFromSol) {
  // The ship starts away from SOL, so finding it in sector 1 later proves that the tow moved it.
  node.store.currentSector = 77;
  node.store.SaveCurrentSector();
  const std::string text = node.Run(SendEmergencySos, "Y\r");
  EXPECT_EQ("<Send emergency SOS>\n\n"
            "You can send out an emergency signal and have a federation ship tow your\n"
            "vessel back to SOL where necessary repairs may be completed. The charge for\n"
            "this service is 50,000 credits which will be billed to your SOL account.\n\n"
            "Send a SOS (Y/N) ? Y\n",
            text);
  EXPECT_EQ(1, node.store.currentSector);
  // This asks the store where the player is instead of reading currentSector, so it covers the
  // saving step too.
  EXPECT_EQ(1, node.store.PlayerSector(node.store.currentPlayer));
  // The second tow starts in sector 1 and is billed all the same, which makes 2 x 50000 = 100000.
  node.Run(SendEmergencySos, "Y\r");
  EXPECT_EQ(100000, Saved().solDebt);
  // A tow only adds to the debt; the credits at hand stay untouched.
  EXPECT_EQ(125000, Saved().credits);
}

TEST_F(SolAccountTest, DecliningTheTowChangesNothing) {
  node.store.currentSector = 77;
  node.store.SaveCurrentSector();
  node.Run(SendEmergencySos, "N\r");
  EXPECT_EQ(77, node.store.currentSector);
  EXPECT_EQ(0, Saved().solDebt);
}

TEST_F(SolAccountTest, PayingOffTheDebt) {
  struct Case {
    store::Comp debt, credits;
    const char* answer;
    const char* says;
    store::Comp debtAfter, creditsAfter;
  };
  // The rows probe both sides of the limit, the smaller of debt and credits. With 30000 at hand,
  // 30000 is taken and 30001 refused; with 90000 at hand the debt of 50000 is the cap. An empty
  // line, 0 and plain words all count as less than 1 and abort. The last row has a limit of -10,
  // which refuses even 1.
  const Case cases[] = {
      {50000, 30000, "30000", "[30000] ? 30000\nDone.\n", 20000, 0},
      {50000, 30000, "30001", "You can't pay that much!\n", 50000, 30000},
      {50000, 90000, "50001", "You can't pay that much!\n", 50000, 90000},
      {50000, 90000, "50000", "[50000] ? 50000\nDone.\n", 0, 40000},
      {50000, 90000, "", "[50000] ? \n<Abort>\n", 50000, 90000},
      {50000, 90000, "0", "<Abort>\n", 50000, 90000},
      {50000, 90000, "lots", "<Abort>\n", 50000, 90000},
      {50000, -10, "1", "[-10] ? 1\nYou can't pay that much!\n", 50000, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Owe(c.debt, c.credits);
    const std::string text = node.Run(PayAccount, std::string(c.answer) + "\r");
    EXPECT_TRUE(Has(text, "<Pay Account>\n\nYou owe a total of 50000 credits.\nPay how much [")) << text;
    EXPECT_TRUE(Has(text, c.says)) << text;
    EXPECT_EQ(c.debtAfter, Saved().solDebt);
    EXPECT_EQ(c.creditsAfter, Saved().credits);
  }
}

TEST_F(SolAccountTest, NothingOwedNothingAsked) {
  // No keys are scripted, because without a debt PayAccount returns before its prompt.
  EXPECT_EQ("<Pay Account>\n\nYou don't owe anything!\n", node.Run(PayAccount, ""));
}

class GetMoneyTest : public SolAccountTest {
 protected:
  // The mixed case matters: typed text is upper-cased, so it matches only if the setting is
  // upper-cased as well.
  GetMoneyTest() { node.game.config.moneyPassword = "MoonDew"; }
};

TEST_F(GetMoneyTest, PasswordCases) {
  struct Case {
    const char* password;  // the setting
    std::string typed;
    bool accepted;
  };
  // In the row with 73 filler keys the text is exactly 80 long, so nothing drops out and the
  // filler spoils the match. With 100 filler keys the text is cut from 107 to 80, which still
  // leaves 73 of them in front.
  const Case cases[] = {
      {"MoonDew", "MOONDEW", true},
      {"MoonDew", "moondew", true},
      {"MoonDew", "moondew ", false},  // blanks count
      {"MoonDew", " moondew", false},
      {"MoonDew", "moondwe", false},
      {"MoonDew", "", false},
      {"MoonDew", "moonde\bw", false},       // a backspace is just another key
      {"MoonDew", std::string(100, 'x') + "moondew", false},
      {"MoonDew", std::string(73, 'x') + "moondew", false},
      {"", "", false},  // without the setting nobody gets in
      {"", "moondew", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    node.game.config.moneyPassword = c.password;
    SetCredits(1000);
    // The amount is scripted only for accepted rows, since a refusal returns before that question.
    const std::string keys = c.typed + "\r" + (c.accepted ? "500\r" : "");
    const std::string text = node.Run(GetMoney, keys);
    // Every key before Enter gets a dot, even those that drop out of the buffer, so 107 keys give
    // 107 dots.
    const std::string dots(c.typed.size(), '.');
    EXPECT_TRUE(Has(text, "<Get Money>\n\nThis one takes a password: " + dots)) << text;
    // These letters occur in a typed "moondew" but nowhere in the dialogue's own wording.
    EXPECT_FALSE(Has(text, "oon")) << "the typed text is never shown";
    if (c.accepted) {
      EXPECT_TRUE(Has(text, dots + "How much ya need ? 500\n")) << text;
      EXPECT_EQ(1500, Saved().credits);
    } else {
      EXPECT_TRUE(Has(text, dots + "Nope.\n")) << text;
      EXPECT_EQ(1000, Saved().credits);
    }
  }
}

// Guessing costs time: each wrong password waits twice as long as the one before, and
// each is logged with the caller's name.
TEST_F(GetMoneyTest, WrongPasswordsAreLoggedAndSlowedDown) {
  node.door().log().Open(dir.File("VANTREL.LOG"), &node.io.clock);
  std::int64_t before = node.io.clock.SleptMilliseconds();
  std::vector<std::int64_t> pauses;
  for (int i = 0; i < 7; ++i) {
    node.Run(GetMoney, "guess\r");
    // The clock reports a running total, so the difference from the previous total is the pause of
    // this one guess.
    pauses.push_back(node.io.clock.SleptMilliseconds() - before);
    before = node.io.clock.SleptMilliseconds();
  }
  // The pause doubles from one second up to 32 seconds at the sixth guess and stays there for the
  // seventh.
  EXPECT_EQ((std::vector<std::int64_t>{1000, 2000, 4000, 8000, 16000, 32000, 32000}), pauses);
  const std::string log = dir.Read("VANTREL.LOG");
  std::size_t lines = 0;
  // Each search resumes one character past the last hit, so every entry is counted once.
  for (std::size_t at = log.find("wrong password for Get Money by "); at != std::string::npos;
       at = log.find("wrong password for Get Money by ", at + 1))
    ++lines;
  EXPECT_EQ(7u, lines) << log;
  // The right one is neither slowed nor logged.
  node.Run(GetMoney, "moondew\r5\r");
  // `before` holds the total after the seventh guess; an equal total means the right password
  // added no pause.
  EXPECT_EQ(before, node.io.clock.SleptMilliseconds());
  EXPECT_EQ(log, dir.Read("VANTREL.LOG"));
}

TEST_F(GetMoneyTest, OnlyTheLastEightyKeysCount) {
  node.game.config.moneyPassword = std::string(40, 'A') + std::string(40, 'B');
  SetCredits(0);
  // This types 83 keys for a password of 80: the three leading ones fall out and the rest match.
  node.Run(GetMoney, "zzz" + std::string(40, 'a') + std::string(40, 'b') + "\r7\r");
  EXPECT_EQ(7, Saved().credits) << "the keys before the last 80 drop out";
  // One key short of the password is refused, so no amount is scripted and the credits stay at 7.
  node.Run(GetMoney, std::string(40, 'a') + std::string(39, 'b') + "\r");
  EXPECT_EQ(7, Saved().credits);
}

TEST_F(GetMoneyTest, AnyAmountIsTakenWithoutWrapping) {
  struct Case {
    store::Comp credits;
    const char* amount;
    store::Comp after;
  };
  // A negative amount is taken off, and an empty one counts as 0. In the third row the sum would
  // pass INT64_MAX by 94 and stops there; in the last it would fall 4 below INT64_MIN and stops
  // there.
  const Case cases[] = {
      {1000, "-400", 600},
      {1000, "", 1000},
      {INT64_MAX - 5, "99", INT64_MAX},
      {-5, "-9223372036854775807", INT64_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    SetCredits(c.credits);
    node.Run(GetMoney, std::string("moondew\r") + c.amount + "\r");
    EXPECT_EQ(c.after, Saved().credits);
  }
}

}  // namespace
}  // namespace equipment
