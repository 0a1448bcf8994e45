// The player's SOL account: tows billed to it, paying it off, and the password-guarded
// money counter.
#include <algorithm>
#include <optional>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/sol_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace equipment {
using visit::AddComp;
using visit::AskAmount;
using visit::AskNumber;
using visit::AskYes;
using visit::FormatNumber;
using visit::OpenDialogue;
namespace {

// Three dialogues change the current player's money: one bills a tow and moves the player to
// sector 1, one pays debt out of credits, and one adds credits behind a password. Each asks its
// questions first and writes afterwards through UpdateCurrentPlayer, whose callback works on the
// record it is handed and not on a copy read before the prompt. Additions go through AddComp,
// while PayAccount bounds its subtractions with a check of its own.
constexpr std::uint8_t kEnter = 13;
constexpr std::size_t kPasswordKeys = 80;  // only the last keys typed count

// Keys up to Enter, each answered with a dot; nothing of them is shown.
std::string ReadHiddenText(doorkit::Door& door) {
  std::string typed;
  for (std::uint8_t key = door.ReadKey(); key != kEnter; key = door.ReadKey()) {
    typed += static_cast<char>(key);
    // Dropping the oldest key holds the text at 80: after 83 keys the first three are gone, though
    // each of them still got its dot.
    if (typed.size() > kPasswordKeys) typed.erase(0, 1);
    door.WriteText(".");
  }
  return typed;
}

}  // namespace

void SendEmergencySos(visit::Game& g) {
  doorkit::Door& door = g.door;
  OpenDialogue(door, "<Send emergency SOS>", 2);
  door.WriteLine("You can send out an emergency signal and have a federation ship tow your");
  door.WriteLine("vessel back to SOL where necessary repairs may be completed. The charge for");
  door.WriteLine("this service is 50,000 credits which will be billed to your SOL account.");
  door.WriteLine("");
  if (!AskYes(door, "Send a SOS (Y/N) ? ", 2)) return;
  // The bill and the tow are one unit.
  g.store.Unit([&] {
    g.store.UpdateCurrentPlayer(
        [](store::PlayerRecord& player) { player.solDebt = AddComp(player.solDebt, kTowingFee); });
    // SaveCurrentSector takes no argument, so the new sector has to be set before the call.
    g.store.currentSector = 1;
    g.store.SaveCurrentSector();
  });
}

void PayAccount(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Pay Account>");
  door.WriteLine("");
  g.store.LoadCurrentPlayer();
  const store::Comp debt = g.store.player.solDebt;
  if (debt == 0) {
    visit::Refuse(door, "You don't owe anything!");
    return;
  }
  // The smaller of the two balances is the limit: 50000 owed with 30000 at hand allows 30000.
  // Negative credits make the limit negative, and then even 1 is too much.
  const store::Comp most = std::min(debt, g.store.player.credits);
  door.SetColor(2);
  door.WriteLine("You owe a total of " + FormatNumber(debt) + " credits.");
  const std::optional<store::Comp> q = AskAmount(
      door, "Pay how much [" + FormatNumber(most) + "] ? ", 2, most, "You can't pay that much!", 10);
  if (!q) return;
  // What is owed and what is there may have changed meanwhile.
  const bool paid = g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    // An amount within both balances cannot take either below zero. False leaves both fields as
    // they were and ends up in `paid`.
    if (*q > std::min(player.solDebt, player.credits)) return false;
    player.credits -= *q;
    player.solDebt -= *q;
    return true;
  });
  if (!paid) visit::Refuse(door, "You can't pay that much!");
}

void GetMoney(visit::Game& g) {
  doorkit::Door& door = g.door;
  OpenDialogue(door, "<Get Money>", 2);
  door.WriteText("This one takes a password: ");
  door.SetColor(15);
  const std::string typed = doorkit::UpperCase(ReadHiddenText(door));
  door.SetColor(door.DefaultColor());
  const std::string& password = g.config.moneyPassword;
  // The empty setting is tested first, because Enter alone would otherwise match it. Upper-casing
  // both sides makes letter case irrelevant.
  if (password.empty() || typed != doorkit::UpperCase(password)) {
    visit::Refuse(door, "Nope.");
    // Only a miss against a password that is set counts as a wrong one.
    if (!password.empty()) door.WrongPassword("Get Money");
    return;
  }
  const store::Comp q = AskNumber(door, "How much ya need ? ", door.DefaultColor());
  g.store.UpdateCurrentPlayer(
      [q](store::PlayerRecord& player) { player.credits = AddComp(player.credits, q); });
}

}  // namespace equipment
