/*
 * Checks which names an account may have and how the account file behaves on disk when accounts
 * are added, verified, edited by hand or refused. Each fixture test has a temporary directory of
 * its own and changes HOSTUSER.DAT there behind the object's back, which works because AccountFile
 * reads the file anew on each call. The numbers it hands out are line numbers, so they shift when
 * a line is put in front.
 */
#include "host/account_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "host/account_name.h"
#include "testing/temp_game_dir.h"

namespace host {
namespace {

TEST(AccountName, TheGamesAliasRules) {
  struct Case {
    const char* name;
    bool ok;
  };
  // The last two names have 25 and 26 characters, one on each side of the limit. "NeW" fails
  // because the reserved name is compared in upper case.
  const Case cases[] = {
      {"Alma", true},       {"Alma One", true},   {"O'Neil-Smith Jr.", true}, {"", false},
      {" Alma", false},     {"Alma ", false},     {"Alma  One", false},      {"new", false},
      {"NeW", false},       {"Alma:One", false},  {"Alma\x1b[2J", false},    {"Ålma", false},
      {"abcdefghijklmnopqrstuvwxy", true},        {"abcdefghijklmnopqrstuvwxyz", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ok, AccountNameProblem(c.name).empty()) << c.name;
}

class AccountFileTest : public ::testing::Test {
 protected:
  // Declared before accounts_, which is built from its path: members are initialised in the order
  // of declaration.
  harness::TempGameDir dir_{false};
  AccountFile accounts_{dir_.File("HOSTUSER.DAT")};
};

TEST_F(AccountFileTest, AddedAccountsLogInByAnySpellingOfTheName) {
  std::string error;
  int number = 0;
  ASSERT_EQ(AccountFile::AddResult::kAdded, accounts_.Add("Alma One", "secret1", error, number)) << error;
  EXPECT_EQ(1, number);
  ASSERT_EQ(AccountFile::AddResult::kAdded, accounts_.Add("Bert", "secret2", error, number)) << error;
  EXPECT_EQ(2, number);
  // The password plays no part here: the name alone decides, compared in upper case, and the file
  // is not rewritten.
  EXPECT_EQ(AccountFile::AddResult::kTaken, accounts_.Add("ALMA ONE", "other77", error, number));

  std::string name = "alma one";
  EXPECT_TRUE(accounts_.Verify(name, "secret1", number));
  EXPECT_EQ("Alma One", name) << "the account's own spelling";
  EXPECT_EQ(1, number);
  name = "Alma One";
  EXPECT_FALSE(accounts_.Verify(name, "Secret1", number));
  name = "Nobody";
  EXPECT_FALSE(accounts_.Verify(name, "secret1", number));

  const std::string text = dir_.Read("HOSTUSER.DAT");
  EXPECT_EQ(0u, text.find("Alma One:$argon2id$")) << text;
  EXPECT_EQ(std::string::npos, text.find("secret"));
  struct stat info {};
  ASSERT_EQ(0, stat(dir_.File("HOSTUSER.DAT").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);
  // The temporary file of the rewrite must be gone once it has been renamed.
  EXPECT_FALSE(dir_.Exists("HOSTUSER.DAT.NEW"));
}

TEST_F(AccountFileTest, ASysopsEditCountsAtOnceAndBadLinesAreSkipped) {
  std::string error;
  int number = 0;
  ASSERT_EQ(AccountFile::AddResult::kAdded, accounts_.Add("Alma", "secret1", error, number)) << error;
  const std::string alma = dir_.Read("HOSTUSER.DAT");
  dir_.Write("HOSTUSER.DAT", "garbage without a colon\n" + alma);
  std::string name = "Alma";
  EXPECT_TRUE(accounts_.Verify(name, "secret1", number));
  EXPECT_EQ(2, number);
  ASSERT_EQ(AccountFile::AddResult::kAdded, accounts_.Add("Cara", "secret3", error, number)) << error;
  EXPECT_EQ(0u, dir_.Read("HOSTUSER.DAT").find("garbage without a colon\n" + alma)) << "kept as it was";
  dir_.Write("HOSTUSER.DAT", "");
  name = "Alma";
  EXPECT_FALSE(accounts_.Verify(name, "secret1", number)) << "deleted by the sysop";
}

TEST_F(AccountFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  std::string error;
  int number = 0;
  ASSERT_EQ(AccountFile::AddResult::kAdded, accounts_.Add("Alma", "secret1", error, number)) << error;
  const std::string before = dir_.Read("HOSTUSER.DAT");
  // A folder where the file should be cannot be read whole.
  AccountFile folder(dir_.path().string());
  EXPECT_EQ(AccountFile::AddResult::kFailed, folder.Add("Bert", "secret2", error, number));
  EXPECT_FALSE(error.empty());
  // A colon would end the name too early in its line, so Add refuses it before it hashes or locks
  // anything.
  EXPECT_EQ(AccountFile::AddResult::kFailed, accounts_.Add("Bad:Name", "secret2", error, number));
  EXPECT_EQ(before, dir_.Read("HOSTUSER.DAT"));
}

}  // namespace
}  // namespace host
