// Device listings for ships, colonies and drones, and the ship's "<Info>" screen.
#include "equipment/device_listing.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::FormatNumber;
using visit::FunctionCode;
using visit::RightAligned;
using visit::ShipWeight;
using visit::kCodeArmorWhole;
using visit::kCodeBeacon;
using visit::kCodeBlast;
using visit::kCodeEnergyProduction;
using visit::kCodeEnergyStorage;
using visit::kCodeFirstCargo;
using visit::kCodeHolds;
using visit::kCodeLastCargo;
using visit::kCodePortLink;
using visit::kCodeShield;
using visit::kCodeThrust;
using visit::kCodeTorpedoCapacity;
using visit::kCodeTorpedoProduction;
using visit::kCodeTroopCapacity;
using visit::kCodeTroops;
namespace {
using doorkit::RightAligned;

using store::Comp;

// Indexed by a cargo code less kCodeFirstCargo, so the labels must stay in the order of the codes,
// and a further cargo code needs a further label here.
constexpr std::array<const char*, 5> kCargoLabels = {"FRM: ", "MET: ", "IND: ", "ENE: ", "PRD: "};

// Turns a link's sector number into the port's name with the sector in brackets. The name comes
// from the colony record of that sector, read afresh for each listing. The trailing blanks
// separate it from the next value on the line.
std::string PortLinkText(visit::Game& g, Comp sector) {
  if (sector == 0) return "No Port  ";
  // A link outside the map names no port; reading it would be outside COLONY.VTL.
  if (sector < 1 || sector > store::kSectorCount) return "No Port  ";
  store::ColonyRecord port;
  g.store.ReadColony(static_cast<int>(sector), port);
  return doorkit::ProperName(port.name.str()) + " (" + FormatNumber(sector) + ")  ";
}

// The listing text of value j of a device; empty for codes that are not shown.
std::string ValueText(visit::Game& g, const store::DeviceSlot& slot, int j) {
  // j counts from 1 while the array counts from 0, so j = 1 reads values[0]. Callers must keep j
  // within 1 to 6.
  const Comp v = slot.values[static_cast<std::size_t>(j - 1)];
  const std::string n = FormatNumber(v);
  const int code = FunctionCode(slot, j);
  switch (code) {
    case kCodeThrust: return "Thrust: " + n + " Tons/Eu  ";
    case kCodeBlast: return "Blast: " + n + "  ";
    case kCodeShield: return "Dflct: " + n + "  ";
    case kCodeHolds: return "Holds: " + n + "  ";
    case kCodeTroopCapacity: return "Capacity: " + n + " Max  ";
    case kCodeTroops: return "Troops: " + n + " divisions  ";
    case kCodeEnergyProduction: return "Prod: " + n + " Eu/Day  ";
    case kCodeEnergyStorage: return "Storage: " + n + " Eu  ";
    case kCodePortLink: return PortLinkText(g, v);
    case kCodeBeacon: return v == 0 ? "Not placed  " : "Sector: " + n + "  ";
    // Armor takes two neighbouring values: value j is the whole amount and value j + 1 what is
    // left. With j = 1, values[0] = 50 and values[1] = 30 the text is "Dflct: 30/50 units". The
    // sixth value has no neighbour, so 0 is shown as left rather than reading past the array.
    case kCodeArmorWhole: {
      const Comp left = j < 6 ? slot.values[static_cast<std::size_t>(j)] : 0;
      return "Dflct: " + FormatNumber(left) + "/" + n + " units  ";
    }
    case kCodeTorpedoCapacity: return "Torp: " + n + " max  ";
    case kCodeTorpedoProduction: return "Torp Prod: " + n + " torps/day  ";
    default: break;
  }
  // Goods share one rule instead of a case each, and an amount of 0 is left out to keep the line
  // short. The range check must come before the subtraction, which would otherwise index outside
  // the labels.
  if (code >= kCodeFirstCargo && code <= kCodeLastCargo && v != 0)
    return kCargoLabels[static_cast<std::size_t>(code - kCodeFirstCargo)] + n + " ";
  return "";
}

// A label in green and its value in white.
void Field(doorkit::Door& door, const char* label, const std::string& value) {
  // The colour stays white on return, so the caller has to restore the default when its screen is
  // complete.
  door.SetColor(2);
  door.WriteText(label);
  door.SetColor(15);
  door.WriteText(value);
}

// Moves to a fixed column, so the right-hand fields of the info screen line up however long the
// left-hand values are.
void PadToRightColumn(doorkit::Door& door) {
  constexpr int kRightColumn = 40;
  visit::PadToColumn(door, kRightColumn);
}

}  // namespace

// Prints one line for each filled slot, taking the columns from the catalogue entry of its kind
// and the data from its values. It serves ships, colonies and drones alike, since it needs nothing
// but the slots.
void ShowDeviceList(visit::Game& g, std::span<const store::DeviceSlot> slots) {
  doorkit::Door& door = g.door;
  door.SetColor(2);
  door.WriteLine("##  Name                Class  Device Data");
  door.WriteLine("--  ------------------  -----  -----------------------------------------------");
  door.SetColor(15);
  bool any = false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const store::DeviceSlot& slot = slots[i];
    // Kind 0 marks an empty slot. It is skipped but still counted, so the numbers shown are the
    // ones the Use Device prompt expects: a device at index 4 is listed as 5 even when earlier
    // slots are empty.
    if (slot.kind == 0) continue;
    any = true;
    const store::DeviceKind& kind = store::Kind(slot.kind);
    door.SetColor(7);
    // The star marks the kinds that can be operated by hand; the Use Device command refuses the
    // others.
    door.WriteText(RightAligned(std::to_string(i + 1), 2) + " " + (kind.usable != 0 ? "*" : " "));
    door.SetColor(15);
    // The name is cut to 18 characters and then padded to 20, which leaves at least two blanks
    // before the class column and matches the header.
    std::string name(kind.name.substr(0, 18));
    name.resize(20, ' ');
    door.WriteText(name);
    door.SetColor(7);
    door.WriteText(
        RightAligned(doorkit::WordToText(static_cast<std::uint16_t>(slot.deviceClass)), 5) + "  ");
    door.SetColor(15);
    std::string data;
    // Values are joined in slot order. A function code of 0 means the value has no use in this
    // kind, and a code that ValueText doesn't show adds an empty string.
    for (int j = 1; j <= 6; ++j)
      if (FunctionCode(slot, j) != 0) data += ValueText(g, slot, j);
    door.WriteLine(data);
  }
  // Reached with an empty span as well as with slots that are all empty.
  if (!any) {
    door.SetColor(7);
    door.WriteLine("No devices.");
  }
  door.SetColor(door.DefaultColor());
}

void ShowShipDevices(visit::Game& g, const store::PlayerRecord& rec) { ShowDeviceList(g, rec.devices); }

void ShowColonyDevices(visit::Game& g, const store::ColonyRecord& rec) { ShowDeviceList(g, rec.devices); }

void ShowDroneDevices(visit::Game& g, const store::DroneRecord& rec) { ShowDeviceList(g, rec.devices); }

void ShowShipInfo(visit::Game& g, int playerNumber, store::PlayerRecord& rec) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Info>");
  door.WriteLine("");
  // With player number 0 the record is shown as the caller passed it. Otherwise the read
  // overwrites the caller's record, which then holds the stored state after the call.
  if (playerNumber != 0) g.store.ReadPlayer(playerNumber, rec);
  Field(door, "       Name: ", doorkit::ProperName(rec.alias.str()));
  PadToRightColumn(door);
  Field(door, "      Money: ", FormatNumber(rec.credits));
  door.WriteLine("");
  Field(door, "Ship Weight: ", FormatNumber(ShipWeight(rec)) + " tons");
  PadToRightColumn(door);
  Field(door, "     Energy: ", FormatNumber(rec.energy));
  door.WriteLine("");
  Field(door, "     Probes: ", FormatNumber(rec.probes));
  PadToRightColumn(door);
  Field(door, "  Torpedoes: ", FormatNumber(rec.torpedoes));
  door.WriteLine("");
  door.WriteLine("");
  ShowShipDevices(g, rec);
  door.SetColor(door.DefaultColor());
}

}  // namespace equipment
