// ports, port N, port N set FIELD VALUE, planets: the port-or-planet records.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "admin/command_helpers.h"
#include "admin/display_text.h"
#include "admin/editor.h"
#include "admin/game_names.h"
#include "admin/json_writer.h"
#include "doorkit/text_helpers.h"
#include "store/commodities.h"

namespace admin {
namespace {

using store::ColonyRecord;
using store::Comp;

// Lists and shows ports and planets, which share one record type, and sets single fields of them.
// Display reads from a snapshot taken at the start; a change goes through an Editor, whose update
// callback works on the record it is given. Each settable field is a table entry whose parser
// checks the text and hands back a function, so a bad value is turned down before the Editor is
// built. FlagText puts a space before each word and cuts off the first one at the end.
std::string FlagText(const ColonyRecord& rec) {
  std::string text;
  if (rec.flags & store::kColonySol) text += " SOL";
  if (rec.flags & store::kColonyTrading) text += " trading";
  if (rec.flags & store::kColonyForSale) text += " for-sale";
  return text.empty() ? "none" : text.substr(1);
}

// Writes one complete object, so it fits inside the list's array as well as at the top level. The
// list passes full as false and leaves out prices, production, devices and the other details.
void PlaceJson(JsonWriter& json, const Snapshot& s, int n, bool full) {
  const ColonyRecord& rec = s.colonies[std::size_t(n)];
  json.BeginObject()
      .Field("sector", n)
      .Field("kind", s.HasFlag(n, store::kFlagPort) ? "port" : "planet")
      .Field("name", Utf8FromCp437(rec.name.str()))
      .Field("owner", rec.owner)
      .Field("ownerName", OwnerName(s, rec.owner))
      .Field("sol", (rec.flags & store::kColonySol) != 0)
      .Field("trading", (rec.flags & store::kColonyTrading) != 0)
      .Field("forSale", (rec.flags & store::kColonyForSale) != 0)
      .Field("money", rec.money)
      .Field("colonists", rec.colonists)
      .Field("factories", rec.factories);
  json.Key("stock").BeginObject();
  // The stock array and kCommodities run in the same order, so index i pairs an amount with its
  // code.
  for (std::size_t i = 0; i < rec.stock.size(); ++i)
    json.Field(store::kCommodities[i].code, rec.stock[i]);
  json.EndObject();
  if (full) {
    // Field sends whatever is neither text nor exactly bool through a 64-bit cast, so a
    // contamination of 7 comes out as the number 7 even though it is held in a byte.
    json.Field("askingPrice", rec.askingPrice)
        .Field("torpedoes", rec.torpedoes)
        .Field("contamination", rec.contamination)
        .Field("purchaseCursor", rec.purchaseCursor)
        .Field("value", s.colonyValues[std::size_t(n)].value);
    // Pointers spare copies of the arrays. All three must have the same type, or the braced list
    // of pairs would not compile.
    for (const auto& [key, table] : {std::pair{"priceLow", &rec.priceLow},
                                     std::pair{"priceHigh", &rec.priceHigh},
                                     std::pair{"production", &rec.production}}) {
      json.Key(key).BeginObject();
      for (std::size_t i = 0; i < table->size(); ++i)
        json.Field(store::kCommodities[i].code, (*table)[i]);
      json.EndObject();
    }
    json.Key("devices").BeginArray();
    for (std::size_t i = 0; i < rec.devices.size(); ++i) {
      const store::DeviceSlot& d = rec.devices[i];
      // Empty slots are left out, but the others keep their position: with slots 1 and 3 filled,
      // the output numbers them 1 and 3.
      if (d.kind == 0) continue;
      json.BeginObject()
          .Field("slot", i + 1)
          .Field("kind", d.kind)
          .Field("name", DeviceName(d.kind))
          .Field("class", d.deviceClass)
          .Field("working", d.disabled == 0)
          .EndObject();
    }
    json.EndArray();
  }
  json.EndObject();
}

// The flag picks ports or planets and the walk goes up by sector number. With no match the JSON is
// an empty array and the text is the heading alone.
int ListPlaces(const Context& c, const Snapshot& s, int flag) {
  if (c.line.json) {
    // The writer's destructor adds the final line end, so it must go out of scope after EndArray.
    JsonWriter json(c.out);
    json.BeginArray();
    for (int n = 1; n <= store::kSectorCount; ++n)
      if (s.HasFlag(n, flag)) PlaceJson(json, s, n, false);
    json.EndArray();
    return kOk;
  }
  char heading[160];
  std::snprintf(heading, sizeof heading, "%6s  %-20s  %-20s %11s %10s %7s %7s %7s %7s %7s  %s\n",
                "Sector", "Name", "Owner", "Money", "Colonists", "FRM", "MET", "IND", "ENE", "PRD",
                "Flags");
  c.out << heading;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    if (!s.HasFlag(n, flag)) continue;
    const ColonyRecord& rec = s.colonies[std::size_t(n)];
    char head[16];
    std::snprintf(head, sizeof head, "%6d  ", n);
    // snprintf pads by bytes, and a UTF-8 letter may take several. Names therefore go through
    // Column, and snprintf formats only the numbers.
    c.out << head << Column(Utf8FromCp437(rec.name.str()), 20) << "  "
          << Column(OwnerName(s, rec.owner), 20);
    char numbers[128];
    // The casts make the arguments match %lld whatever integer type Comp is.
    std::snprintf(numbers, sizeof numbers, " %11lld %10lld", static_cast<long long>(rec.money),
                  static_cast<long long>(rec.colonists));
    c.out << numbers;
    for (Comp stock : rec.stock) {
      std::snprintf(numbers, sizeof numbers, " %7lld", static_cast<long long>(stock));
      c.out << numbers;
    }
    c.out << "  " << FlagText(rec) << '\n';
  }
  return kOk;
}

void ShowPlaceText(const Context& c, const Snapshot& s, int n) {
  const ColonyRecord& rec = s.colonies[std::size_t(n)];
  std::ostream& out = c.out;
  out << (s.HasFlag(n, store::kFlagPort) ? "Port" : "Planet") << " in sector " << n << ": "
      << Utf8FromCp437(rec.name.str()) << '\n';
  out << "  owner          " << OwnerName(s, rec.owner) << " (" << rec.owner << ")\n";
  out << "  flags          " << FlagText(rec) << '\n';
  out << "  money          " << rec.money << '\n';
  out << "  colonists      " << rec.colonists << '\n';
  out << "  factories      " << rec.factories << '\n';
  out << "  torpedoes      " << rec.torpedoes << '\n';
  out << "  asking price   " << rec.askingPrice << '\n';
  // Contamination is held in a byte, which the stream would print as a character: without the
  // cast, 65 would appear as A.
  out << "  contamination  " << int(rec.contamination) << "%\n";
  out << "  value          " << s.colonyValues[std::size_t(n)].value << '\n';
  out << "  commodity      stock  production  sells at  buys at\n";
  for (std::size_t i = 0; i < rec.stock.size(); ++i) {
    char line[96];
    // The column "sells at" shows priceLow and "buys at" shows priceHigh, both seen from the place
    // and not from the visitor.
    std::snprintf(line, sizeof line, "  %-9s %10lld %10d%% %9d %8d\n", store::kCommodities[i].code,
                  static_cast<long long>(rec.stock[i]), rec.production[i], rec.priceLow[i],
                  rec.priceHigh[i]);
    out << line;
  }
  out << "Devices:\n";
  for (std::size_t i = 0; i < rec.devices.size(); ++i) {
    const store::DeviceSlot& d = rec.devices[i];
    if (d.kind == 0) continue;
    out << "  " << i + 1 << "  " << Column(DeviceName(d.kind), 18) << " class " << d.deviceClass
        << (d.disabled == 0 ? "  working" : "  disabled") << '\n';
  }
}

// One settable field: parses the value and applies it to the fresh record.
struct PlaceField {
  // Must be in lower case, because SetPlaceField lowers the typed word before it compares.
  const char* name;
  // Runs before the Editor is opened, with the snapshot at hand for lookups such as the owner's.
  // It changes no record itself; that is left to `apply`, which must be set whenever nullopt is
  // returned.
  std::function<std::optional<std::string>(const std::string& value, const Snapshot& s,
                                           std::function<void(ColonyRecord&)>& apply)>
      parse;  // an error text, or nullopt with `apply` set
};

using Apply = std::function<void(ColonyRecord&)>;

// The pointer to member lets one parser serve all the plain number fields. Both limits are
// inclusive: 0 and `most` themselves are accepted.
PlaceField CompField(const char* name, Comp ColonyRecord::*member, Comp most) {
  return {name, [member, most](const std::string& value, const Snapshot&, Apply& apply)
                    -> std::optional<std::string> {
            const auto v = ParseComp(value);
            // The test for a failed parse comes first, since *v may be read only when v holds a
            // value.
            if (!v || *v < 0 || *v > most)
              return "a whole number from 0 to " + std::to_string(most);
            // Captures by value, because this function runs after the parser has returned and its
            // locals are gone.
            apply = [member, v](ColonyRecord& rec) { rec.*member = *v; };
            return std::nullopt;
          }};
}

// `commodity` is the index into the record's stock array, so it must follow the order of
// kCommodities.
PlaceField StockField(const char* name, std::size_t commodity) {
  return {name, [commodity](const std::string& value, const Snapshot&, Apply& apply)
                    -> std::optional<std::string> {
            const auto v = ParseComp(value);
            if (!v || *v < 0 || *v > 1'000'000'000'000) return "a whole number of units, 0 or more";
            apply = [commodity, v](ColonyRecord& rec) { rec.stock[commodity] = *v; };
            return std::nullopt;
          }};
}

PlaceField FlagField(const char* name, std::int16_t bit) {
  return {name, [bit](const std::string& value, const Snapshot&, Apply& apply)
                    -> std::optional<std::string> {
            const std::string v = doorkit::LowerCase(value);
            const bool on = v == "yes" || v == "on" || v == "1";
            // `on` is already true for yes, on and 1. Whatever is left must be one of the three
            // words for off, so a typing slip is refused and not taken as no.
            if (!on && v != "no" && v != "off" && v != "0") return "yes or no";
            apply = [bit, on](ColonyRecord& rec) {
              // Touches only its own bit. With flags 5 and bit 4, off gives 1 and on leaves 5. The
              // operators work in int, hence the cast back to 16 bits.
              rec.flags = static_cast<std::int16_t>(on ? rec.flags | bit : rec.flags & ~bit);
            };
            return std::nullopt;
          }};
}

// The table is built on the first call and shared from then on, so its parsers must keep no state
// between calls.
const std::vector<PlaceField>& PlaceFields() {
  constexpr Comp kMost = 1'000'000'000'000'000;
  static const std::vector<PlaceField> fields = {
      {"name",
       [](const std::string& value, const Snapshot&, Apply& apply) -> std::optional<std::string> {
         const auto name = Cp437FromUtf8(value);
         // Measured after the conversion, where each character is one byte: an é takes two bytes
         // in UTF-8 but counts as one of the 20 here.
         if (!name || name->empty() || name->size() > 20)
           return "1 to 20 characters of the PC character set";
         apply = [name](ColonyRecord& rec) { rec.name.set(*name); };
         return std::nullopt;
       }},
      {"owner",
       [](const std::string& value, const Snapshot& s, Apply& apply) -> std::optional<std::string> {
         const auto v = ParseComp(value);
         // The order matters: the range check keeps wild numbers away from PlayerExists, and 0
         // skips the lookup because it stands for nobody.
         if (!v || *v < 0 || *v > store::kPlayerCount || (*v != 0 && !s.PlayerExists(int(*v))))
           return "0 (nobody) or the number of a player in the game";
         // The value is at most the player count by now, so the narrowing loses nothing.
         apply = [v](ColonyRecord& rec) { rec.owner = static_cast<std::int16_t>(*v); };
         return std::nullopt;
       }},
      CompField("money", &ColonyRecord::money, kMost),
      CompField("colonists", &ColonyRecord::colonists, kMost),
      CompField("factories", &ColonyRecord::factories, kMost),
      CompField("torpedoes", &ColonyRecord::torpedoes, kMost),
      CompField("askingprice", &ColonyRecord::askingPrice, kMost),
      {"contamination",
       [](const std::string& value, const Snapshot&, Apply& apply) -> std::optional<std::string> {
         const auto v = ParseComp(value);
         if (!v || *v < 0 || *v > 100) return "a percentage from 0 to 100";
         apply = [v](ColonyRecord& rec) { rec.contamination = static_cast<std::uint8_t>(*v); };
         return std::nullopt;
       }},
      FlagField("forsale", store::kColonyForSale),
      FlagField("trading", store::kColonyTrading),
      StockField("frm", 0), StockField("met", 1), StockField("ind", 2), StockField("ene", 3),
      StockField("prd", 4),
  };
  return fields;
}

int SetPlaceField(const Context& c, const Snapshot& s, int n) {
  const std::vector<std::string>& w = c.line.words;
  // The four words are the sector, set, the field and the value, so a name with a space in it has
  // to arrive as one word.
  if (w.size() != 4) return c.Usage("port N set FIELD VALUE");
  const std::string field = doorkit::LowerCase(w[2]);
  const auto& fields = PlaceFields();
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const PlaceField& f) { return field == f.name; });
  if (it == fields.end()) {
    std::string names;
    // The message is put together from the table, so a new field shows up here by itself.
    for (const PlaceField& f : fields) names += std::string(names.empty() ? "" : ", ") + f.name;
    return c.Usage("port fields are " + names);
  }
  Apply apply;
  if (auto error = it->parse(w[3], s, apply)) return c.Usage(field + " must be " + *error);
  // Opened only now, after field and value have passed, so a usage error ends without an Editor.
  Editor editor(c.directory());
  const bool port = s.HasFlag(n, store::kFlagPort);
  // Taken from the snapshot, so after a rename the report still names the place by its old name.
  const std::string before = Utf8FromCp437(s.colonies[std::size_t(n)].name.str());
  // The callback gets the record from the store and changes one field of it. Writing the
  // snapshot's copy back would undo whatever the game changed since.
  const bool written = editor.store().UpdateColony(n, [&](ColonyRecord& rec) {
    // The place may have been destroyed since the snapshot; the editor's sector
    // table was read just now.
    if (!editor.store().SectorHas(n, port ? store::kFlagPort : store::kFlagColony)) return false;
    apply(rec);
    return true;
  });
  if (!written) return c.Refuse("sector " + std::to_string(n) + " changed meanwhile; nothing set");
  c.out << (port ? "Port " : "Planet ") << before << " in sector " << n << ": " << field
        << " set to " << w[3] << ".\n";
  return kOk;
}

}  // namespace

int PortsCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("ports takes no arguments");
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  return ListPlaces(c, *s, store::kFlagPort);
}

int PlanetsCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("planets takes no arguments");
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  return ListPlaces(c, *s, store::kFlagColony);
}

// Despite its name it serves planets too: a sector passes if it holds either kind, and display and
// editing then work the same for both.
int PortCommand(const Context& c) {
  const auto n = NumberArgument(c, 0, "sector", 1, store::kSectorCount);
  if (!n) return kBadUsage;
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  if (!s->HasFlag(*n, store::kFlagPort) && !s->HasFlag(*n, store::kFlagColony))
    return c.Refuse("sector " + std::to_string(*n) + " holds no port and no planet");
  const std::vector<std::string>& w = c.line.words;
  if (w.size() == 1) {
    if (c.line.json) {
      JsonWriter json(c.out);
      PlaceJson(json, *s, *n, true);
    } else {
      ShowPlaceText(c, *s, *n);
    }
    return kOk;
  }
  // A lone sector number was dealt with above, so there is a second word to look at.
  if (w[1] == "set") return SetPlaceField(c, *s, *n);
  return c.Usage("port N or port N set FIELD VALUE");
}

}  // namespace admin
