// The generic menu table: which answers run what, which leave, which help lines show.
#include "visit/command_table.h"

#include <gtest/gtest.h>

#include <string>

namespace visit {
namespace {

struct Menu {
  std::string ran;
  bool extraListed = false;
};

constexpr std::array<MenuCommand<Menu&>, 4> kTable = {{
    {"A", "[A] First", [](Menu& m) { m.ran += "A"; }},
    {"Q", "[Q] Quit", nullptr, true},
    {"S", "", [](Menu& m) { m.ran += "S"; }, true},
    {"X", "[X] Extra", [](Menu& m) { m.ran += "X"; }, false, [](Menu& m) { return m.extraListed; }},
}};

TEST(MenuCommandTable, AnAnswerRunsItsEntryAndSaysWhetherTheMenuGoesOn) {
  struct Case {
    std::string_view answer;
    std::string ran;
    bool goesOn;
  };
  // An unlisted entry still runs; only the whole answer, as given, names an entry.
  for (const Case& c :
       {Case{"A", "A", true}, Case{"Q", "", false}, Case{"S", "S", false}, Case{"X", "X", true},
        Case{"", "", true}, Case{"a", "", true}, Case{"AQ", "", true}}) {
    Menu m;
    EXPECT_EQ(!c.goesOn, Leaves(kTable, c.answer)) << c.answer;
    EXPECT_EQ("", m.ran) << c.answer;
    EXPECT_EQ(c.goesOn, RunCommand(kTable, c.answer, m)) << c.answer;
    EXPECT_EQ(c.ran, m.ran) << c.answer;
  }
}

TEST(MenuCommandTable, HelpShowsTheLinesInTableOrderWhileTheyAreListed) {
  Menu m;
  EXPECT_EQ((std::vector<std::string_view>{"[A] First", "[Q] Quit"}), HelpLines(kTable, m));
  m.extraListed = true;
  EXPECT_EQ((std::vector<std::string_view>{"[A] First", "[Q] Quit", "[X] Extra"}),
            HelpLines(kTable, m));
}

}  // namespace
}  // namespace visit
