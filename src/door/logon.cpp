// Logon, new players and the loss and rebuilding of ships.
#include "door/logon.h"

#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/galaxy.h"
#include "store/sectors_seen.h"
#include "store/store.h"
#include "visit/date_text.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/new_ship.h"
#include "visit/news_writers.h"

namespace door {
namespace {

constexpr std::size_t kMaxAlias = 25;
constexpr std::size_t kNameField = 35;  // bbsName and alias hold at most this much

// The answer to a yes/no or name question, in white, upper-cased.
std::string Ask(doorkit::Door& door, const std::string& prompt) { return visit::AskUpper(door, prompt, 3); }

bool NameTaken(store::Store& store, const std::string& name) {
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    store::PlayerRecord rec;
    store.ReadPlayer(n, rec);
    if (rec.inUse != 1) continue;
    if (doorkit::UpperCase(rec.alias.str()) == name || doorkit::UpperCase(rec.bbsName.str()) == name)
      return true;
  }
  return false;
}

std::string ChooseName(visit::Game& g) {
  doorkit::Door& door = g.door;
  for (;;) {
    std::string candidate;
    if (Ask(door, "Would you like to use an alias (Y/N) ? ") != "Y") {
      candidate = CallerBbsName(g);
    } else {
      door.SetColor(3);
      door.WriteText("What would you like to use as your alias ? ");
      door.SetColor(15);
      candidate = doorkit::UpperCase(door.InputField(kMaxAlias, false));
      door.SetColor(door.DefaultColor());
    }
    // A blank name could never be told apart or found again.
    if (candidate.find_first_not_of(' ') == std::string::npos) continue;
    if (Ask(door, "Is \"" + doorkit::ProperName(candidate) + "\" ok (Y/N) ? ") != "Y") continue;
    if (!NameTaken(g.store, candidate)) return candidate;
    visit::Refuse(door, "Somebody is already using that name!");
  }
}

int FreePlayerNumber(store::Store& store) {
  for (int n = 1; n <= store::kHumanPlayerCount; ++n) {
    store::PlayerRecord rec;
    store.ReadPlayer(n, rec);
    if (rec.inUse != 1) return n;
  }
  return 0;
}

enum class Claim { kClaimed, kNameTaken, kNoRoom };

// Under the numbering lock, so two nodes never take one number or one name: the name is
// tested again against what other nodes claimed since it was asked, then the first free
// record becomes `rec`.
Claim ClaimPlayerRecord(store::Store& store, const store::PlayerRecord& rec, int& number) {
  Claim result = Claim::kNoRoom;
  store.WithPlayerNumbering([&] {
    if (NameTaken(store, doorkit::UpperCase(rec.alias.str()))) {
      result = Claim::kNameTaken;
      return;
    }
    number = FreePlayerNumber(store);
    if (number == 0) return;
    store.UpdatePlayer(number, [&](store::PlayerRecord& slot) { slot = rec; });
    result = Claim::kClaimed;
  });
  return result;
}

}  // namespace

std::string CallerBbsName(const visit::Game& g) {
  std::string name = doorkit::UpperCase(g.door.caller().userFirstName + " " + g.door.caller().userLastName);
  // Compared with what the record can hold, or a long name would never be found again.
  if (name.size() > kNameField) name.resize(kNameField);
  return name;
}

void Logon(visit::Game& g) {
  store::Store& store = g.store;
  store.currentPlayer = 0;
  const std::string bbsName = CallerBbsName(g);
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    store::PlayerRecord rec;
    store.ReadPlayer(n, rec);
    if (rec.inUse == 1 && doorkit::UpperCase(rec.bbsName.str()) == bbsName) {
      store.currentPlayer = static_cast<std::int16_t>(n);
      break;
    }
  }
  if (store.currentPlayer != 0) {
    store.LoadCurrentSector();
  } else {
    NewPlayer(g);
    store.currentSector = 1;
    store.SaveCurrentSector();
  }
  store.LoadCurrentPlayer();
  if ((store.player.shipFlags & 1) == 0) ShipLost(g);
  if (store.currentSector == 0) {
    store.SetPlayerSector(store.currentPlayer, 1);
    store.currentSector = 1;
  }
  store::NoteSectorVisited(store);
  news::LogNews(store, store.player, "Logged on " + visit::DateTimeText(g.door.clock().Now()));
  comms::RegisterNode(g);
}

void NewPlayer(visit::Game& g) {
  store::Store& store = g.store;
  for (;;) {
    store::PlayerRecord rec;
    rec.bbsName.set(CallerBbsName(g));
    rec.alias.set(ChooseName(g));
    rec.inUse = 1;
    visit::NewShip(rec, g.config);
    int n = 0;
    switch (ClaimPlayerRecord(store, rec, n)) {
      case Claim::kNameTaken:
        visit::Refuse(g.door, "Somebody is already using that name!");
        continue;
      case Claim::kNoRoom:
        g.door.WriteLine("Sorry, but there is no more room.");
        throw doorkit::ProgramEnd{0};
      case Claim::kClaimed:
        store.currentPlayer = static_cast<std::int16_t>(n);
        store.player = rec;
        store::ForgetSectorsSeen(store, n);
        return;
    }
  }
}

void ShipLost(visit::Game& g) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  door.SetColor(14);
  door.WriteLine("Looks like your ship was destroyed!");
  door.WriteLine("");
  // Rebuilt on the record as it is now, so nothing another node wrote meanwhile is lost.
  int daysLeft = 0;
  const bool rebuilt = store.UpdateCurrentPlayer([&](store::PlayerRecord& p) {
    if (p.daysSinceLoss < kRebuildDays) {
      daysLeft = kRebuildDays - p.daysSinceLoss;
      return false;
    }
    visit::NewShip(p, g.config);
    return true;
  });
  if (!rebuilt) {
    door.WriteLine("It will take the Trader's Guild another " + std::to_string(daysLeft) +
                   " days to create a new ship for");
    door.WriteLine("you. You may log back on then.");
    door.SetColor(door.DefaultColor());
    throw doorkit::ProgramEnd{0};
  }
  door.WriteLine("The Trader's Guild has built you a new ship. However, they are not happy");
  door.WriteLine("about the loss of your previous one.");
  door.SetColor(door.DefaultColor());
  store.SetPlayerSector(store.currentPlayer, 1);
  store.currentSector = 1;
}

}  // namespace door
