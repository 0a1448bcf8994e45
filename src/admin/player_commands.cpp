// players, player N, player N set FIELD VALUE, player N delete.
#include <algorithm>
#include <array>
#include <cstdio>

#include "admin/command_helpers.h"
#include "admin/display_text.h"
#include "admin/editor.h"
#include "admin/game_names.h"
#include "admin/json_writer.h"
#include "doorkit/text_helpers.h"
#include "store/commodities.h"

namespace admin {
namespace {

using store::Comp;
using store::PlayerRecord;

// Lists and shows players, changes single fields and deletes a player with all that hangs on the
// number. The two commands at the end check the words, open a snapshot and pass it on. Display
// takes its data from there, while changes go through an Editor. Its update callbacks test the
// record again, since a running node may have changed it after the snapshot was taken.
constexpr int kCargoHold = 5;
constexpr Comp kMostAllowed = 1'000'000'000'000'000;  // far below what sums could overflow

// Only the lowest bit counts: shipFlags 3 means a ship, 2 means none.
bool HasShip(const PlayerRecord& p) { return (p.shipFlags & 1) != 0; }

// Adds up all devices of the cargo hold kind. Commodity i lies in values[i + 1], and values[0] is
// not part of the cargo: two holds with 10 and 5 in values[1] give 15 of commodity 0.
std::array<Comp, store::kCommodityCount> Cargo(const PlayerRecord& p) {
  std::array<Comp, store::kCommodityCount> cargo{};
  for (const store::DeviceSlot& slot : p.devices)
    if (slot.kind == kCargoHold)
      for (std::size_t i = 0; i < cargo.size(); ++i) cargo[i] += slot.values[i + 1];
  return cargo;
}

// The date of the player's last "Logged on" line in the news log, if it is still there.
std::string LastVisit(const Snapshot& s, const PlayerRecord& p) {
  const std::string prefix = doorkit::ProperName(p.alias.str()) + " Logged on ";
  std::string last;
  for (const std::string& line : ReadNewsLines(s.directory))
    if (line.starts_with(prefix)) last = line.substr(prefix.size());
  return last;
}

// The flag picks the sectors and also the table the owner comes from: drones for the drone flag,
// colonies for planets and ports. It is tested before the owner, because a record without its flag
// does not count.
std::vector<int> SectorsWith(const Snapshot& s, int flag, int owner) {
  std::vector<int> sectors;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    if (!s.HasFlag(n, flag)) continue;
    const int recordOwner = flag == store::kFlagDrone ? s.drones[std::size_t(n)].owner
                                                      : s.colonies[std::size_t(n)].owner;
    if (recordOwner == owner) sectors.push_back(n);
  }
  return sectors;
}

int ListPlayers(const Context& c, const Snapshot& s) {
  if (c.line.json) {
    JsonWriter json(c.out);
    json.BeginArray();
    for (int n = 1; n <= store::kPlayerCount; ++n) {
      if (!s.PlayerExists(n)) continue;
      // The two tables are indexed differently: player 7 is at players[7] but at playerSectors[6].
      const PlayerRecord& p = s.players[std::size_t(n)];
      json.BeginObject()
          .Field("number", n)
          .Field("alias", DisplayName(p.alias.str()))
          .Field("bbsName", Utf8FromCp437(p.bbsName.str()))
          .Field("race", n >= store::kFirstRace)
          .Field("ship", HasShip(p))
          .Field("sector", s.playerSectors[std::size_t(n - 1)])
          .Field("credits", p.credits)
          .Field("energy", p.energy)
          .EndObject();
    }
    json.EndArray();
    return kOk;
  }
  char heading[160];
  std::snprintf(heading, sizeof heading, "  No  %-25s  %-25s  %6s  %15s  %11s  %s\n", "Alias",
                "BBS name", "Sector", "Credits", "Energy", "Ship");
  c.out << heading;
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    if (!s.PlayerExists(n)) continue;
    const PlayerRecord& p = s.players[std::size_t(n)];
    char numbers[80];
    // Even the widest values fit: 11 characters for the sector, 20 each for credits and energy, 4
    // letters and 6 spaces make 61 of the 80 bytes. A race is shown as such whether or not it has
    // a ship.
    std::snprintf(numbers, sizeof numbers, "%6d  %15lld  %11lld  %s",
                  s.playerSectors[std::size_t(n - 1)], static_cast<long long>(p.credits),
                  static_cast<long long>(p.energy),
                  n >= store::kFirstRace ? "race" : HasShip(p) ? "yes" : "no");
    char number[8];
    std::snprintf(number, sizeof number, "%4d", n);
    c.out << number << "  " << Column(DisplayName(p.alias.str()), 25) << "  "
          << Column(Utf8FromCp437(p.bbsName.str()), 25) << "  " << numbers << '\n';
  }
  return kOk;
}

void ShowPlayerJson(const Context& c, const Snapshot& s, int n) {
  const PlayerRecord& p = s.players[std::size_t(n)];
  // Lives to the end of the function, so its closing line end follows the outermost EndObject.
  JsonWriter json(c.out);
  json.BeginObject()
      .Field("number", n)
      .Field("alias", DisplayName(p.alias.str()))
      .Field("bbsName", Utf8FromCp437(p.bbsName.str()))
      .Field("ship", HasShip(p))
      .Field("shipFlags", p.shipFlags)
      .Field("sector", s.playerSectors[std::size_t(n - 1)])
      .Field("credits", p.credits)
      .Field("energy", p.energy)
      .Field("probes", p.probes)
      .Field("torpedoes", p.torpedoes)
      .Field("solDebt", p.solDebt)
      .Field("lastMailRead", p.lastMailRead)
      .Field("daysSinceLoss", p.daysSinceLoss)
      .Field("lastVisit", Utf8FromCp437(LastVisit(s, p)));
  json.Key("devices").BeginArray();
  for (std::size_t i = 0; i < p.devices.size(); ++i) {
    const store::DeviceSlot& d = p.devices[i];
    // Unused slots are skipped, while `slot` still gives the true position, counted from 1.
    if (d.kind == 0) continue;
    json.BeginObject()
        .Field("slot", i + 1)
        .Field("kind", d.kind)
        .Field("name", DeviceName(d.kind))
        .Field("class", d.deviceClass)
        .Field("working", d.disabled == 0);
    json.Key("values").BeginArray();
    for (Comp v : d.values) json.Number(v);
    // Closes the values first and then the device; the order must mirror the Begin calls above.
    json.EndArray().EndObject();
  }
  json.EndArray();
  json.Key("cargo").BeginObject();
  const auto cargo = Cargo(p);
  for (std::size_t i = 0; i < cargo.size(); ++i) json.Field(store::kCommodities[i].code, cargo[i]);
  json.EndObject();
  // Each pair needs a pass of its own over the sectors, and a player without any gets an empty
  // array, so the keys are there for every player.
  for (const auto& [key, flag] : {std::pair{"drones", store::kFlagDrone},
                                  std::pair{"planets", store::kFlagColony},
                                  std::pair{"ports", store::kFlagPort}}) {
    json.Key(key).BeginArray();
    for (int sector : SectorsWith(s, flag, n)) json.Number(sector);
    json.EndArray();
  }
  json.Key("playingOnNodes").BeginArray();
  for (int node : NodesPlaying(s, n)) json.Number(node);
  json.EndArray().EndObject();
}

void ShowPlayerText(const Context& c, const Snapshot& s, int n) {
  const PlayerRecord& p = s.players[std::size_t(n)];
  std::ostream& out = c.out;
  out << "Player " << n << ": " << DisplayName(p.alias.str()) << " (BBS name "
      << Utf8FromCp437(p.bbsName.str()) << ")\n";
  out << "  ship           " << (HasShip(p) ? "yes" : "no, destroyed") << " (flags " << p.shipFlags
      << ")\n";
  out << "  sector         " << s.playerSectors[std::size_t(n - 1)] << '\n';
  out << "  money          " << p.credits << '\n';
  out << "  energy         " << p.energy << '\n';
  out << "  probes         " << p.probes << '\n';
  out << "  torpedoes      " << p.torpedoes << '\n';
  out << "  SOL debt       " << p.solDebt << '\n';
  out << "  last mail read " << p.lastMailRead << '\n';
  // Shown only for a player without a ship; the JSON form gives the number in either case.
  if (!HasShip(p)) out << "  days since loss " << p.daysSinceLoss << '\n';
  const std::string visit = LastVisit(s, p);
  out << "  last visit     " << (visit.empty() ? "not in the news log" : Utf8FromCp437(visit))
      << '\n';
  for (int node : NodesPlaying(s, n)) out << "  playing now on node " << node << '\n';
  out << "Devices:\n  slot  device             class  state     values\n";
  for (std::size_t i = 0; i < p.devices.size(); ++i) {
    const store::DeviceSlot& d = p.devices[i];
    if (d.kind == 0) continue;
    char head[64];
    std::snprintf(head, sizeof head, "  %4zu  ", i + 1);
    out << head << Column(DeviceName(d.kind), 18);
    std::snprintf(head, sizeof head, " %5d  %-8s ", d.deviceClass,
                  d.disabled == 0 ? "working" : "disabled");
    out << head;
    for (Comp v : d.values) out << ' ' << v;
    out << '\n';
  }
  out << "Cargo:";
  const auto cargo = Cargo(p);
  for (std::size_t i = 0; i < cargo.size(); ++i)
    out << "  " << store::kCommodities[i].code << ' ' << cargo[i];
  out << '\n';
  for (const auto& [label, flag] : {std::pair{"Drones in sectors:", store::kFlagDrone},
                                    std::pair{"Planets in sectors:", store::kFlagColony},
                                    std::pair{"Ports in sectors:", store::kFlagPort}}) {
    out << label;
    const std::vector<int> sectors = SectorsWith(s, flag, n);
    if (sectors.empty()) out << " none";
    for (int sector : sectors) out << ' ' << sector;
    out << '\n';
  }
}

// The fields `player N set` changes, all comps of the record.
struct PlayerField {
  const char* name;
  // Names the member to change, so one update callback serves every entry of the table.
  Comp PlayerRecord::*member;
};
// Names are in lower case to match the lowered word. The sector is missing here because the
// position is kept outside the player record and needs checks of its own.
constexpr std::array<PlayerField, 5> kPlayerFields = {{
    {"money", &PlayerRecord::credits},
    {"energy", &PlayerRecord::energy},
    {"probes", &PlayerRecord::probes},
    {"torpedoes", &PlayerRecord::torpedoes},
    {"soldebt", &PlayerRecord::solDebt},
}};

int SetPlayerField(const Context& c, const Snapshot& s, int n) {
  const std::vector<std::string>& w = c.line.words;
  if (w.size() != 4) return c.Usage("player N set FIELD VALUE");
  const std::string field = doorkit::LowerCase(w[2]);
  // Parsed before the field is known; both branches below test for a missing value before they use
  // it.
  const auto value = ParseComp(w[3]);
  const std::string who = "player " + std::to_string(n) + " (" +
                          DisplayName(s.players[std::size_t(n)].alias.str()) + ")";
  if (field == "sector") {
    if (!value || *value < 1 || *value > store::kSectorCount)
      return c.Usage("a sector is a number from 1 to 2000");
    if (!HasShip(s.players[std::size_t(n)]))
      return c.Refuse(who + " has no ship; the game places a rebuilt ship itself");
    // The node keeps its player's position in memory and would put it back.
    if (!NodesPlaying(s, n).empty()) return c.Refuse(who + " is playing; move the ship after the visit");
    Editor editor(c.directory());
    // Read from the editor's store and not from the snapshot, so the report shows the position
    // that is really being replaced.
    const int before = editor.store().PlayerSector(n);
    editor.store().SetPlayerSector(n, static_cast<int>(*value));
    c.out << who << ": sector " << before << " -> " << *value << ".\n";
    return kOk;
  }
  const auto it = std::find_if(kPlayerFields.begin(), kPlayerFields.end(),
                               [&](const PlayerField& f) { return field == f.name; });
  if (it == kPlayerFields.end())
    return c.Usage("player fields are money, energy, sector, probes, torpedoes, soldebt");
  if (!value || *value < 0 || *value > kMostAllowed)
    return c.Usage(field + " must be a whole number from 0 to " + std::to_string(kMostAllowed));
  Editor editor(c.directory());
  Comp before = 0;
  const bool written = editor.store().UpdatePlayer(n, [&](PlayerRecord& rec) {
    // The player may have been deleted since the snapshot; a number typed for him must not end up
    // in an unused record.
    if (rec.inUse == 0) return false;
    // Saved inside the callback, so the "before" in the report is the value this update overwrote,
    // even if a node changed it after the snapshot.
    before = rec.*(it->member);
    rec.*(it->member) = *value;
    return true;
  });
  if (!written) return c.Refuse(who + " left the game meanwhile");
  c.out << who << ": " << field << ' ' << before << " -> " << *value << ".\n";
  return kOk;
}

// Checks and the question come first. Then the player's record is blanked, and the position,
// drones, places and waiting news follow, each step with its own test of the owner. The lists of
// sectors come from the snapshot, while the decision to change a record rests on what the store
// holds.
int DeletePlayer(const Context& c, const Snapshot& s, int n) {
  const PlayerRecord& p = s.players[std::size_t(n)];
  const std::string who = "player " + std::to_string(n) + " (" + DisplayName(p.alias.str()) + ")";
  if (n >= store::kFirstRace) return c.Refuse(who + " is a computer race, which owns the galaxy's ports");
  // Only the first node is named, even when he is playing on several.
  if (const auto nodes = NodesPlaying(s, n); !nodes.empty())
    return c.Refuse(who + " is playing on node " + std::to_string(nodes.front()) +
                    "; delete the player after the visit");
  // Asked before the Editor is built, so a no ends with nothing opened. The answer can take a
  // while, which is one reason why the callback below looks at the record again.
  if (!c.Confirm("Delete " + who + ", its drones, and its claim on its planets and ports?"))
    return c.Refuse("nothing deleted");

  Editor editor(c.directory());
  store::Store& store = editor.store();
  if (!store.UpdatePlayer(n, [&](PlayerRecord& rec) {
        // The BBS name tells whether the number still belongs to the same person; being in use is
        // not enough, as a newcomer could have taken it.
        if (rec.inUse == 0 || rec.bbsName != p.bbsName) return false;
        rec = PlayerRecord{};
        return true;
      }))
    return c.Refuse(who + " changed meanwhile; nothing deleted");
  // Positions are kept apart from the records, so blanking the record alone would leave the old
  // sector behind.
  store.SetPlayerSector(n, 0);

  int drones = 0;
  for (int sector : SectorsWith(s, store::kFlagDrone, n)) {
    // The flag goes first: a node that sees no flag ignores the record.
    const bool cleared = store.UpdateSector(sector, [&](store::SectorRecord& rec) {
      store::DroneRecord drone;
      // The owner is looked up inside the sector update, so the flag is cleared only if the drone
      // is still his at that moment.
      store.ReadDrone(sector, drone);
      if (drone.owner != n) return false;
      // Clears the drone bit alone: if that bit were 4, contents 6 would become 2, and whatever
      // else is in the sector stays.
      rec.contents = static_cast<std::int16_t>(rec.contents & ~store::FlagBit(store::kFlagDrone));
      return true;
    });
    if (!cleared) continue;
    store.UpdateDrone(sector, [&](store::DroneRecord& rec) {
      // Tested a second time, because another player may have placed a drone here once the flag
      // was gone.
      if (rec.owner != n) return false;
      rec = store::DroneRecord{};
      return true;
    });
    ++drones;
  }
  int places = 0;
  // Planets and ports stay in the game with owner 0, which means nobody. A place counts only if
  // its update went through, so one that changed hands meanwhile is neither touched nor reported.
  for (int flag : {store::kFlagColony, store::kFlagPort})
    for (int sector : SectorsWith(s, flag, n))
      if (store.UpdateColony(sector, [&](store::ColonyRecord& rec) {
            if (rec.owner != n) return false;
            rec.owner = 0;
            return true;
          }))
        ++places;
  // Personal news still waiting would greet whoever gets the number next.
  const int newsCount = store.PlayerNewsCount();
  // Starts at 1 and stops before the count: with a count of 4, records 1, 2 and 3 are looked at.
  for (int k = 1; k < newsCount; ++k) {
    store::PlayerNewsRecord rec;
    store.ReadPlayerNews(k, rec);
    // The plain read sorts out other players' news, so an update is made only for a likely match,
    // and its callback checks the recipient again.
    if (rec.recipient != n) continue;
    store.UpdatePlayerNews(k, [n](store::PlayerNewsRecord& fresh) {
      if (fresh.recipient != n) return false;
      // Moves the news out of reach without removing it: for player 7 the recipient becomes 1007,
      // above the highest player number of 250, and the sum still fits 16 bits.
      fresh.recipient = static_cast<std::int16_t>(fresh.recipient + 1000);
      return true;
    });
  }
  // The alias comes from the snapshot, since the stored record has been blanked by now.
  editor.LogNews(p.alias.str(), "was removed from the game by the sysop.");
  c.out << "Deleted " << who << ": " << drones << " drone(s) removed, " << places
        << " planet(s) and port(s) left without owner.\n";
  return kOk;
}

}  // namespace

int PlayersCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("players takes no arguments");
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  return ListPlayers(c, *s);
}

// Makes sure the player exists before it hands over, so the functions above can index the snapshot
// by his number without a check.
int PlayerCommand(const Context& c) {
  const auto n = NumberArgument(c, 0, "player", 1, store::kPlayerCount);
  if (!n) return kBadUsage;
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  if (!s->PlayerExists(*n)) return c.Refuse("there is no player " + std::to_string(*n));
  const std::vector<std::string>& w = c.line.words;
  if (w.size() == 1) {
    if (c.line.json) {
      ShowPlayerJson(c, *s, *n);
    } else {
      ShowPlayerText(c, *s, *n);
    }
    return kOk;
  }
  if (w[1] == "set") return SetPlayerField(c, *s, *n);
  // Delete takes exactly two words; with anything after it the command shows its usage and deletes
  // nothing.
  if (w[1] == "delete" && w.size() == 2) return DeletePlayer(c, *s, *n);
  return c.Usage("player N, player N set FIELD VALUE or player N delete");
}

}  // namespace admin
