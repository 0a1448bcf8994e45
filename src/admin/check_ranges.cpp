// The checks of every field that has a range (docs/file-formats.md gives them), and of
// the aliases. Each mend re-reads the record under its lock and changes it only while
// the fault is still there.
#include <map>

#include "admin/check_findings.h"
#include "admin/display_text.h"
#include "admin/editor.h"
#include "doorkit/text_helpers.h"
#include "store/commodities.h"

namespace admin {
namespace {

using store::ColonyRecord;
using store::DroneRecord;
using store::Comp;
using store::PlayerRecord;

// Kinds 0 to 17 pass CheckDevices, and 18 and above count as unknown. A new device kind needs this
// raised first, or --repair would empty the slots that hold it.
constexpr int kDeviceKinds = 17;
constexpr int kMostPercent = 100;
constexpr int kShoppingListLength = 7;
// CheckDrone compares with this count but spells "1 to 5" out in its finding text, so the two have
// to change together.
constexpr int kProgramCount = 5;
// Mask of the flag bits a colony record may have. A bit outside it is reported and cleared by the
// mend, so a new flag has to be added here or --repair would wipe it.
constexpr std::int16_t kKnownColonyFlags = store::kColonyTrading | store::kColonySol | store::kColonyForSale;

std::string Number(Comp value) { return std::to_string(static_cast<long long>(value)); }

// Ties a fix to record number n and picks the store's update call by the record type; a type that
// is neither colony nor drone goes to UpdatePlayer. A fix looks at the record it is handed,
// returns false when there is nothing to put right, and returns true once it has changed the
// record.
template <typename Record, typename Fix>
std::function<bool(Editor&)> Mend(int n, Fix fix) {
  // Both captures are copies, since the closure is kept in the finding and runs after the check
  // function has returned.
  return [n, fix](Editor& editor) {
    if constexpr (std::is_same_v<Record, ColonyRecord>) return editor.store().UpdateColony(n, fix);
    else if constexpr (std::is_same_v<Record, DroneRecord>) return editor.store().UpdateDrone(n, fix);
    else return editor.store().UpdatePlayer(n, fix);
  };
}

// A string[N]'s length byte above N: the game reads N characters, and so does the mend.
template <typename Record, std::size_t N>
void CheckLength(const store::PascalString<N>& text, store::PascalString<N> Record::*field, int n,
                 const std::string& where, const char* what, std::vector<Finding>& found) {
  if (text.raw[0] <= N) return;
  found.push_back({where,
                   std::string(what) + "'s length byte is " + std::to_string(text.raw[0]) + " (at most " +
                       std::to_string(N) + ")",
                   "cut it to " + std::to_string(N), Mend<Record>(n, [field](Record& rec) {
                     // The fix repeats the test instead of relying on the snapshot, because the
                     // text may have been rewritten since. Only the length byte changes: a name of
                     // at most 20 with a length byte of 200 gets 20, and its characters stay as
                     // they are.
                     if ((rec.*field).raw[0] <= N) return false;
                     (rec.*field).raw[0] = static_cast<std::uint8_t>(N);
                     return true;
                   })});
}

// Device slots of any record: a kind outside the catalogue is emptied.
template <typename Record, std::size_t Slots>
void CheckDevices(const std::array<store::DeviceSlot, Slots>& devices,
                  std::array<store::DeviceSlot, Slots> Record::*field, int n, const std::string& where,
                  std::vector<Finding>& found) {
  for (std::size_t k = 0; k < Slots; ++k) {
    const int kind = devices[k].kind;
    if (kind <= kDeviceKinds) continue;
    // Slots are counted from 1 in the text and from 0 in the record, so devices[4] with kind 30 is
    // reported as slot 5.
    found.push_back({where,
                     "device slot " + std::to_string(k + 1) + " holds unknown kind " + std::to_string(kind),
                     "empty that slot", Mend<Record>(n, [field, k, kind](Record& rec) {
                       // Compares with the kind that was reported, not with the catalogue limit: a
                       // slot that holds something else by now is left alone, and the sysop never
                       // loses a device the finding did not name.
                       if ((rec.*field)[k].kind != kind) return false;
                       (rec.*field)[k] = store::DeviceSlot{};
                       return true;
                     })});
  }
}

// A byte with a highest value: the mend brings it down to that value.
template <typename Record>
void CheckAtMost(int value, int most, std::uint8_t& (*field)(Record&), int n, const std::string& where,
                 const std::string& what, std::vector<Finding>& found) {
  // The value comes from the snapshot and is used for the test and the text only; the mend reaches
  // the live byte through `field`. That is a function and not a pointer to member, because C++ has
  // no pointer to a single array element such as production[2]. Callers name Record explicitly so
  // that their lambdas convert to the function pointer.
  if (value <= most) return;
  found.push_back({where, what + " is " + std::to_string(value) + " (at most " + std::to_string(most) + ")",
                   "set it to " + std::to_string(most), Mend<Record>(n, [field, most](Record& rec) {
                     if (field(rec) <= most) return false;
                     field(rec) = static_cast<std::uint8_t>(most);
                     return true;
                   })});
}

// A figure below 0. With `zero` the mend sets it to 0; otherwise the sysop decides,
// with the `set` command the hint names.
template <typename Record>
void CheckNotNegative(Comp value, Comp& (*field)(Record&), int n, const std::string& where, const std::string& what,
                      bool zero, const std::string& hint, std::vector<Finding>& found) {
  // `field` is used only when `zero` is true, so a caller that leaves the figure to the sysop may
  // pass nullptr for it.
  if (value >= 0) return;
  // Starts as a finding that cannot be mended: an empty mend, no apply function, and the caller's
  // hint. The branch below fills in the first two when 0 is an acceptable value.
  Finding finding{where, what + " is negative (" + Number(value) + ")", "", nullptr, hint};
  if (zero) {
    finding.mend = "set it to 0";
    finding.apply = Mend<Record>(n, [field](Record& rec) {
      if (field(rec) >= 0) return false;
      field(rec) = 0;
      return true;
    });
  }
  found.push_back(std::move(finding));
}

void CheckColony(const Snapshot& s, int n, std::vector<Finding>& found) {
  const ColonyRecord& c = s.colonies[std::size_t(n)];
  const std::string where = "sector " + std::to_string(n);
  const std::string set = "set it with: vantrel-admin port " + std::to_string(n) + " set ";
  CheckLength<ColonyRecord>(c.name, &ColonyRecord::name, n, where, "the name", found);
  // Emigrants take goods with them and can leave a stock below 0 (never prod-inc, which
  // colonists do not need); the next daily run eats it back up to 0, as the mend does
  // at once.
  static Comp& (*const kStock[])(ColonyRecord&) = {
      [](ColonyRecord& r) -> Comp& { return r.stock[0]; }, [](ColonyRecord& r) -> Comp& { return r.stock[1]; },
      [](ColonyRecord& r) -> Comp& { return r.stock[2]; }, [](ColonyRecord& r) -> Comp& { return r.stock[3]; },
      [](ColonyRecord& r) -> Comp& { return r.stock[4]; }};
  // kStock needs an accessor for each commodity, in the same order. It has five, so a longer
  // kCommodities would read past its end.
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    CheckNotNegative<ColonyRecord>(c.stock[i], kStock[i], n, where,
                                   std::string("the ") + store::kCommodities[i].code + " stock", true, "", found);
    // found.back() is the stock finding just added, since this tests the same value for the same
    // condition. Nothing may be pushed between the two statements, and without the test a sound
    // stock would mark some earlier finding as settling.
    if (c.stock[i] < 0 && store::kCommodities[i].needFactor > 0) found.back().settles = true;
  }
  // For colonists, money, factories, torpedoes and the asking price no figure can be worked out
  // from the record, so these findings get no mend, only a `set` command with the field's name at
  // its end.
  CheckNotNegative<ColonyRecord>(c.colonists, [](ColonyRecord& r) -> Comp& { return r.colonists; }, n, where,
                                 "colonists", false, set + "colonists", found);
  CheckNotNegative<ColonyRecord>(c.money, [](ColonyRecord& r) -> Comp& { return r.money; }, n, where, "money",
                                 false, set + "money", found);
  CheckNotNegative<ColonyRecord>(c.factories, [](ColonyRecord& r) -> Comp& { return r.factories; }, n, where,
                                 "factories", false, set + "factories", found);
  CheckNotNegative<ColonyRecord>(c.torpedoes, [](ColonyRecord& r) -> Comp& { return r.torpedoes; }, n, where,
                                 "torpedoes", false, set + "torpedoes", found);
  CheckNotNegative<ColonyRecord>(c.askingPrice, [](ColonyRecord& r) -> Comp& { return r.askingPrice; }, n, where,
                                 "the asking price", false, set + "askingprice", found);
  CheckAtMost<ColonyRecord>(c.contamination, kMostPercent,
                            [](ColonyRecord& r) -> std::uint8_t& { return r.contamination; }, n, where,
                            "contamination", found);
  static std::uint8_t& (*const kProduction[])(ColonyRecord&) = {
      [](ColonyRecord& r) -> std::uint8_t& { return r.production[0]; },
      [](ColonyRecord& r) -> std::uint8_t& { return r.production[1]; },
      [](ColonyRecord& r) -> std::uint8_t& { return r.production[2]; },
      [](ColonyRecord& r) -> std::uint8_t& { return r.production[3]; },
      [](ColonyRecord& r) -> std::uint8_t& { return r.production[4]; }};
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i)
    CheckAtMost<ColonyRecord>(c.production[i], kMostPercent, kProduction[i], n, where,
                              std::string("the ") + store::kCommodities[i].code + " production percentage", found);
  // The flags widen to int with their sign, so a set top bit is caught as well. The text shows the
  // whole value, not just the unknown bits, and the mend keeps the known ones.
  if (c.flags & ~kKnownColonyFlags)
    found.push_back({where, "flags " + std::to_string(c.flags) + " has unknown bits", "clear the unknown bits",
                     Mend<ColonyRecord>(n, [](ColonyRecord& rec) {
                       if ((rec.flags & ~kKnownColonyFlags) == 0) return false;
                       rec.flags = static_cast<std::int16_t>(rec.flags & kKnownColonyFlags);
                       return true;
                     })});
  // The cursor counts from 1, so both 0 and 8 are faults. The mend tests the range again, not the
  // reported value, and any cursor from 1 to 7 found by then is kept.
  if (c.purchaseCursor < 1 || c.purchaseCursor > kShoppingListLength)
    found.push_back({where,
                     "purchase cursor is " + std::to_string(c.purchaseCursor) + " (1 to " +
                         std::to_string(kShoppingListLength) + ")",
                     "set it to 1, where the shopping list starts", Mend<ColonyRecord>(n, [](ColonyRecord& rec) {
                       if (rec.purchaseCursor >= 1 && rec.purchaseCursor <= kShoppingListLength) return false;
                       rec.purchaseCursor = 1;
                       return true;
                     })});
  CheckDevices<ColonyRecord>(c.devices, &ColonyRecord::devices, n, where, found);
}

// Every fault found here has a mend, unlike those of colonies and players. The "(drone)" in
// `where` keeps these findings apart from the colony findings of the same sector.
void CheckDrone(const Snapshot& s, int n, std::vector<Finding>& found) {
  const DroneRecord& d = s.drones[std::size_t(n)];
  const std::string where = "sector " + std::to_string(n) + " (drone)";
  if (d.program < 1 || d.program > kProgramCount)
    found.push_back({where, "program is " + std::to_string(d.program) + " (1 to 5)", "set it to 1 (defensive)",
                     Mend<DroneRecord>(n, [](DroneRecord& rec) {
                       if (rec.program >= 1 && rec.program <= kProgramCount) return false;
                       rec.program = 1;
                       return true;
                     })});
  CheckNotNegative<DroneRecord>(d.torpedoes, [](DroneRecord& r) -> Comp& { return r.torpedoes; }, n, where,
                                "torpedoes", true, "", found);
  CheckNotNegative<DroneRecord>(d.energy, [](DroneRecord& r) -> Comp& { return r.energy; }, n, where, "energy",
                                true, "", found);
  CheckNotNegative<DroneRecord>(d.tollFee, [](DroneRecord& r) -> Comp& { return r.tollFee; }, n, where,
                                "the toll fee", true, "", found);
  CheckDevices<DroneRecord>(d.devices, &DroneRecord::devices, n, where, found);
}

// `aliases` is shared by the calls for all players and maps each upper-case alias to the first
// player seen with it, so the result depends on the order of the calls. Length bytes and device
// slots get mends here; a shared alias and negative figures are left to the sysop.
void CheckPlayer(const Snapshot& s, int n, std::map<std::string, int>& aliases, std::vector<Finding>& found) {
  const PlayerRecord& p = s.players[std::size_t(n)];
  const std::string where = "player " + std::to_string(n);
  const std::string set = "set it with: vantrel-admin player " + std::to_string(n) + " set ";
  CheckLength<PlayerRecord>(p.bbsName, &PlayerRecord::bbsName, n, where, "the BBS name", found);
  CheckLength<PlayerRecord>(p.alias, &PlayerRecord::alias, n, where, "the alias", found);
  const std::string alias = doorkit::UpperCase(p.alias.str());
  // Players with an empty alias are not entered, or the second of them would be reported as a
  // double of the first.
  if (!alias.empty()) {
    // emplace keeps the entry that is already there. With one alias on players 1, 2 and 5, the
    // findings fall on 2 and 5, and both name player 1.
    if (auto [it, fresh] = aliases.emplace(alias, n); !fresh)
      found.push_back({where,
                       "has the same alias as player " + std::to_string(it->second) + " (" + Utf8FromCp437(alias) +
                           "); the other players cannot tell them apart",
                       "", nullptr, "delete one of them with: vantrel-admin player " + std::to_string(n) + " delete"});
  }
  // `label` is the wording of the finding and `field` the word the `set` command takes; they
  // differ for "SOL debt" and "soldebt".
  struct Figure {
    const char* label;
    Comp value;
    const char* field;
  };
  for (const Figure& f : {Figure{"money", p.credits, "money"}, Figure{"energy", p.energy, "energy"},
                          Figure{"probes", p.probes, "probes"}, Figure{"torpedoes", p.torpedoes, "torpedoes"},
                          Figure{"SOL debt", p.solDebt, "soldebt"}})
    CheckNotNegative<PlayerRecord>(f.value, nullptr, n, where, f.label, false, set + f.field, found);
  CheckDevices<PlayerRecord>(p.devices, &PlayerRecord::devices, n, where, found);
}

}  // namespace

// Appends to `found` and keeps what is there, going through the sectors first and then the
// players. Records are indexed by their own number, from 1.
void FindRangeFaults(const Snapshot& s, std::vector<Finding>& found) {
  for (int n = 1; n <= store::kSectorCount; ++n) {
    // A flag with no place behind it is a cross-reference finding; its record is no place.
    const bool place = s.HasFlag(n, store::kFlagPort) || s.HasFlag(n, store::kFlagColony);
    if (place && !s.colonies[std::size_t(n)].name.str().empty()) CheckColony(s, n, found);
    // Without the drone flag the record is skipped, as its figures belong to no drone in the
    // sector.
    if (s.HasFlag(n, store::kFlagDrone)) CheckDrone(s, n, found);
  }
  // Lives across the whole player loop, since a double alias shows only against the players before
  // it.
  std::map<std::string, int> aliases;
  // Records not in use are passed over, so an alias left in one cannot clash with that of a real
  // player.
  for (int n = 1; n <= store::kPlayerCount; ++n)
    if (s.players[std::size_t(n)].inUse != 0) CheckPlayer(s, n, aliases, found);
}

}  // namespace admin
