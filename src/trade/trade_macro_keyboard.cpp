// The CTRL-N macro typed by hand (V).
#include <array>
#include <string>

#include "doorkit/door.h"
#include "trade/trade_macro.h"
#include "visit/game.h"

namespace trade {
namespace {

constexpr std::array<const char*, 8> kIntro = {
    "",
    "Record your CTRL-N macro.",
    "",
    "  The CTRL-N macro is a text string that will be displayed whenever",
    "you hit \"Control-N\". It may conatain ANY ascii character that you",
    "wish to place in it.",
    "",
    "Your current macro is: ",
};

constexpr std::array<const char*, 4> kBegin = {
    "",
    "OK. Begin you macro on the line below. Type \"Control-N\" when",
    "you are finished. There is a maximum length of 80 characters",
    "in the macro string.",
};

}  // namespace

// The present macro is shown before the question, so the caller can decide by it; any answer but a
// yes leaves it as it was.
void RecordKeyboardMacro(visit::Game& g) {
  doorkit::Door& door = g.door;
  for (const char* line : kIntro) door.WriteLine(line);
  door.ShowMacro(door.Macro());
  door.WriteText("Do you wish to record a new macro (Y/N) ? ");
  const std::string answer = door.ReadLine();
  // The whole answer is compared, so "yes" or an empty line counts as no.
  if (answer == "Y" || answer == "y") {
    for (const char* line : kBegin) door.WriteLine(line);
    // RecordMacro returns before SetMacro is called, so the old macro stays in place until the new
    // one is complete.
    door.SetMacro(door.RecordMacro());
  }
  door.WriteLine("");
}

}  // namespace trade
