// Buying devices at SOL, for the ship or sent straight to one of the player's colonies.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "doorkit/door.h"
#include "equipment/sol_store.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace equipment {
using visit::AskWord;
using visit::AskYes;
using visit::Fitted;
using visit::FormatNumber;
using visit::NumberedLoop;
using visit::RightAligned;
namespace {

using store::Comp;

// Sells devices from position lists: the player types a position, BuyLoop turns it into a catalog
// kind, and BuyForShip or BuyForColony handles the sale. Both get class and price from
// OfferDevice, look for a free slot and ask for a yes. They then repeat the slot and money checks
// inside a store update, where the price is taken and the device placed. The first checks only
// spare the player a pointless question; the ones inside the update decide.
constexpr std::array<int, 14> kShipList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16};
// The order is part of the dialogue, since a typed number is a position here: 7 buys kind 13.
constexpr std::array<int, 10> kColonyList = {3, 4, 6, 7, 10, 12, 13, 14, 16, 17};
constexpr std::array<int, 17> kIdentifyList = {1, 2, 3, 4, 5, 6, 7, 8, 9,
                                               10, 11, 12, 13, 14, 15, 16, 17};

constexpr std::uint8_t kQuestionColor = 3;

// The widths follow the heading lines in ShowStoreList: 2, 15, 5 and 9 characters plus gaps make
// 40 per entry. The four trailing blanks separate the two columns.
std::string StoreEntry(int position, int kind) {
  const store::DeviceKind& k = store::Kind(kind);
  return RightAligned(position, 2) + " " + Fitted(k.name, 15) + "  " +
         RightAligned(k.maxClass, 5) + "  " + RightAligned(k.basePrice, 9) + "    ";
}

// Carries the quoted price through to Pay, so the player is charged exactly the sum shown before
// the question.
struct Offer {
  int kind = 0;
  std::uint16_t deviceClass = 0;
  Comp price = 0;
};

// Class, price and the player's money for one kind; nothing when refused. Leaves the
// player freshly read and the price line open for the question.
std::optional<Offer> OfferDevice(visit::Game& g, int kind) {
  doorkit::Door& door = g.door;
  const store::DeviceKind& k = store::Kind(kind);
  // Class 1 stands as it is when the kind has just one class; otherwise the answer replaces it.
  Offer offer{kind, 1, 0};
  door.SetColor(kQuestionColor);
  if (k.maxClass == 1) {
    door.WriteLine("Only class one is available.");
  } else {
    offer.deviceClass = AskWord(door, "What class (1.." + FormatNumber(k.maxClass) + ") ? ", kQuestionColor);
  }
  // The class is unsigned, so this test and the one for zero cover the whole range. What reaches
  // DeviceValue lies between 1 and maxClass.
  if (offer.deviceClass > k.maxClass) {
    visit::Refuse(door, "That class is not available.");
    return std::nullopt;
  }
  if (offer.deviceClass == 0) {
    visit::Refuse(door, "<Abort>");
    return std::nullopt;
  }
  offer.price = store::DeviceValue(kind, offer.deviceClass);
  door.SetColor(kQuestionColor);
  door.WriteText("A class-" + FormatNumber(offer.deviceClass) + " " + std::string(k.name) +
                 " will cost " + FormatNumber(offer.price) + ". ");
  // The load comes after the class question so that the balance is current. BuyForShip also relies
  // on it when it looks at the slots of store.player right after this function.
  g.store.LoadCurrentPlayer();
  if (g.store.player.credits < offer.price) {
    visit::Refuse(door, "You do not have enough money!");
    return std::nullopt;
  }
  return offer;
}

// Index of the first empty slot, or -1.
int FirstEmptySlot(std::span<const store::DeviceSlot> slots) {
  // A slot with kind 0 is empty, and the lowest one is taken.
  const auto it = std::find_if(slots.begin(), slots.end(),
                               [](const store::DeviceSlot& s) { return s.kind == 0; });
  return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

// The refusal goes under the open price line.
void RefuseOnNewLine(doorkit::Door& door, std::string_view text) {
  door.SetColor(visit::kRefusalColor);
  door.WriteLine("");
  visit::Refuse(door, text);
}

void ShowDelivered(visit::Game& g) {
  visit::ShowHeading(g.door, "<Done>");
  g.door.SetColor(g.door.DefaultColor());
}

// Pays for the offer from the fresh ship, which must still exist; the refusal or null.
const char* Pay(store::PlayerRecord& player, const Offer& offer) {
  if ((player.shipFlags & 1) == 0 || player.credits < offer.price) return "You do not have enough money!";
  // The credits change only after both tests have passed, so a refusal leaves the record as it
  // was.
  player.credits -= offer.price;
  return nullptr;
}

void BuyForShip(visit::Game& g, int kind) {
  const std::optional<Offer> offer = OfferDevice(g, kind);
  if (!offer) return;
  // Without a free slot the sale cannot go through, so the question is not asked at all.
  if (FirstEmptySlot(g.store.player.devices) < 0) {
    RefuseOnNewLine(g.door, "There is no room on your ship for another device!");
    return;
  }
  if (!AskYes(g.door, "Buy it (Y/N) ? ", kQuestionColor)) return;
  // Another node may have spent the money or filled the ship while we asked.
  const char* refusal = nullptr;
  g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    const int slot = FirstEmptySlot(player.devices);
    // The slot is tested before Pay is called, because Pay takes the credits; the other way round
    // a full ship would be charged for nothing.
    refusal = slot < 0 ? "There is no room on your ship for another device!" : Pay(player, *offer);
    if (refusal != nullptr) return false;
    // The slot cannot be -1 here, since that case has set a refusal and returned.
    player.devices[static_cast<std::size_t>(slot)] = store::MakeDevice(offer->kind, offer->deviceClass);
    return true;
  });
  if (refusal != nullptr)
    visit::Refuse(g.door, refusal);
  else
    ShowDelivered(g);
}

void BuyForColony(visit::Game& g, int sector, int kind) {
  const std::optional<Offer> offer = OfferDevice(g, kind);
  if (!offer) return;
  store::ColonyRecord colony;
  g.store.ReadColony(sector, colony);
  if (FirstEmptySlot(colony.devices) < 0) {
    RefuseOnNewLine(g.door, "There is no room on the planet!");
    return;
  }
  if (!AskYes(g.door, "Buy it (Y/N) ? ", kQuestionColor)) return;
  // Another node may have spent the money, filled the colony or taken it while we asked.
  const char* refusal = nullptr;
  // The payment is nested in the colony's update and comes after the owner and slot tests. Credits
  // are therefore taken only once there is a place for the device in a colony the player owns.
  g.store.UpdateColony(sector, [&](store::ColonyRecord& fresh) {
    const int slot = FirstEmptySlot(fresh.devices);
    if (fresh.owner != g.store.currentPlayer)
      refusal = "You can only purchase devices for YOUR colonies!";
    else if (slot < 0)
      refusal = "There is no room on the planet!";
    else
      g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
        refusal = Pay(player, *offer);
        // True only if Pay took the price. The same refusal is read again below and keeps the
        // device out of the colony.
        return refusal == nullptr;
      });
    if (refusal != nullptr) return false;
    fresh.devices[static_cast<std::size_t>(slot)] = store::MakeDevice(offer->kind, offer->deviceClass);
    return true;
  });
  if (refusal != nullptr)
    visit::Refuse(g.door, refusal);
  else
    ShowDelivered(g);
}

void BuyLoop(visit::Game& g, std::span<const int> list, const std::function<void(int kind)>& buy) {
  NumberedLoop(
      g, "Device num to buy, [L] to list, or [Q] to quit ? ", 2, static_cast<int>(list.size()),
      [&] { ShowStoreList(g, list); },
      [&](int n) { buy(list[static_cast<std::size_t>(n - 1)]); });
}

}  // namespace

// The spans point into the constant arrays above, which exist for the whole run, so callers may
// keep them.
std::span<const int> ShipStoreList() { return kShipList; }
std::span<const int> ColonyStoreList() { return kColonyList; }
std::span<const int> IdentifyStoreList() { return kIdentifyList; }

void ShowStoreList(visit::Game& g, std::span<const int> list) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<List>");
  door.WriteLine("");
  door.SetColor(2);
  door.WriteLine("## Item Name        Class  B-Price      ## Item Name        Class  B-Price  ");
  door.WriteLine("-- ---------------  -----  ---------    -- ---------------  -----  ---------");
  door.SetColor(15);
  // Rounding up gives the left column the odd entry: 17 kinds make 9 rows, with 1 to 9 on the left
  // and 10 to 17 on the right.
  const std::size_t half = (list.size() + 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    std::string line = StoreEntry(static_cast<int>(i + 1), list[i]);
    // With an odd count the last row has no right-hand entry, and reading one would go past the
    // end of the list.
    if (half + i < list.size())
      line += StoreEntry(static_cast<int>(half + i + 1), list[half + i]);
    door.WriteLine(line);
  }
  door.SetColor(door.DefaultColor());
}

void BuyDevice(visit::Game& g, std::span<const int> list) {
  visit::ShowHeading(g.door, "<Buy>");
  BuyLoop(g, list, [&](int kind) { BuyForShip(g, kind); });
}

void BuyDeviceForColony(visit::Game& g, std::span<const int> list) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Buy>");
  door.WriteLine("");
  door.SetColor(3);
  door.WriteLine("(Devices purchased will be sent to planet immediately via Star Mail)");
  door.WriteLine("");
  const int sector = AskWord(door, "Purchase items for colony in what sector ? ", 2);
  // Sector numbers start at 1, so 0, which an empty answer may stand for, leaves the dialogue just
  // as a number beyond the map does.
  if (sector == 0 || sector > store::kSectorCount) {
    visit::Refuse(door, "<Abort>");
    return;
  }
  g.store.RefreshSector(sector);
  // Either flag is enough to go on; only a sector with neither is refused here.
  if (!g.store.SectorHas(sector, store::kFlagColony) && !g.store.SectorHas(sector, store::kFlagPort)) {
    visit::Refuse(door, "There isn't a colony or port in that sector!");
    return;
  }
  store::ColonyRecord colony;
  g.store.ReadColony(sector, colony);
  // This spares a player without the colony the whole loop. BuyForColony tests the owner again for
  // each purchase, as the colony can change hands while the loop runs.
  if (colony.owner != g.store.currentPlayer) {
    visit::Refuse(door, "You can only purchase devices for YOUR colonies!");
    return;
  }
  // The sector stays fixed for the loop, so several devices can go to the same colony without
  // asking for it again.
  BuyLoop(g, list, [&](int kind) { BuyForColony(g, sector, kind); });
}

}  // namespace equipment
