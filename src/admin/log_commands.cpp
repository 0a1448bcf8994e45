// drones and news.
#include <cstdio>

#include "admin/command_helpers.h"
#include "admin/display_text.h"
#include "admin/game_files.h"
#include "admin/game_names.h"
#include "admin/json_writer.h"

namespace admin {

// Lists the drones in sector order, as a JSON array or a table. Both forms walk the same snapshot
// and skip the same sectors and slots, so a change to what is listed belongs in both loops.
int DronesCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("drones takes no arguments");
  const auto s = OpenSnapshot(c);
  if (!s) return kFailed;
  if (c.line.json) {
    JsonWriter json(c.out);
    json.BeginArray();
    for (int n = 1; n <= store::kSectorCount; ++n) {
      // The sector's flag decides whether a drone is there; the record at that index is not
      // consulted for it.
      if (!s->HasFlag(n, store::kFlagDrone)) continue;
      const store::DroneRecord& d = s->drones[std::size_t(n)];
      json.BeginObject()
          .Field("sector", n)
          .Field("owner", d.owner)
          .Field("ownerName", OwnerName(*s, d.owner))
          .Field("program", d.program)
          .Field("programName", DroneProgramName(d.program))
          .Field("energy", d.energy)
          .Field("torpedoes", d.torpedoes)
          .Field("tollFee", d.tollFee);
      json.Key("devices").BeginArray();
      for (const store::DeviceSlot& slot : d.devices)
        if (slot.kind != 0)
          json.BeginObject()
              .Field("name", DeviceName(slot.kind))
              .Field("class", slot.deviceClass)
              .Field("working", slot.disabled == 0)
              .EndObject();
      // Closes the device array first, then the drone's object, the reverse of the order they were
      // opened in.
      json.EndArray().EndObject();
    }
    json.EndArray();
    return kOk;
  }
  char heading[160];
  // The widths 6, 20, 17, 11, 10 and 7 are repeated in the rows below and must change together
  // with them.
  std::snprintf(heading, sizeof heading, "%6s  %-20s  %-17s %11s %10s %7s  %s\n", "Sector", "Owner",
                "Program", "Energy", "Torpedoes", "Toll", "Devices");
  c.out << heading;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    if (!s->HasFlag(n, store::kFlagDrone)) continue;
    const store::DroneRecord& d = s->drones[std::size_t(n)];
    char head[16];
    std::snprintf(head, sizeof head, "%6d  ", n);
    // Names go through Column because printf pads by bytes, and a UTF-8 é takes two bytes for one
    // place on the screen.
    c.out << head << Column(OwnerName(*s, d.owner), 20) << "  "
          << Column(DroneProgramName(d.program), 17);
    char numbers[96];
    // The casts make the arguments match %lld whatever integer type the fields have. Three numbers
    // of at most 20 characters and the blanks fit the buffer.
    std::snprintf(numbers, sizeof numbers, " %11lld %10lld %7lld ", static_cast<long long>(d.energy),
                  static_cast<long long>(d.torpedoes), static_cast<long long>(d.tollFee));
    c.out << numbers;
    for (const store::DeviceSlot& slot : d.devices)
      if (slot.kind != 0) c.out << ' ' << DeviceName(slot.kind) << '/' << slot.deviceClass;
    c.out << '\n';
  }
  return kOk;
}

// Asks for a game directory but not for whole files, so the news can still be read when a data
// file is cut or missing.
int NewsCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("news takes no arguments");
  if (auto refusal = RefuseDirectory(c.directory(), false)) return c.Refuse(*refusal);
  const std::vector<std::string> lines = ReadNewsLines(c.directory());
  if (c.line.json) {
    JsonWriter json(c.out);
    json.BeginArray();
    // JSON text must be UTF-8, so the stored bytes are converted before they are escaped. With no
    // news the array is simply empty, without the sentence the text form prints.
    for (const std::string& line : lines) json.String(Utf8FromCp437(line));
    json.EndArray();
    return kOk;
  }
  if (lines.empty()) c.out << "No news at this time.\n";
  for (const std::string& line : lines) c.out << Utf8FromCp437(line) << '\n';
  return kOk;
}

}  // namespace admin
