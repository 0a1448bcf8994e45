/*
 * Stores the findings of a visit's probes in a fixed array and prints them. Adding fills the slots
 * from the front, so array order is age order, and printing depends on that. Sector 0 marks an
 * unused slot for both.
 */
#include "navigation/probe_log.h"

#include <algorithm>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "navigation/probes.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace navigation {

void AddProbeLog(visit::Game& g, int sector, std::string_view text) {
  const std::string cut(text.substr(0, kProbeLogTextLength));
  auto& log = g.Kept<ProbeLog>().entries;
  // Compares the text after the cut, so two findings for a sector that differ only past character
  // 60 count as one.
  const auto same = [&](const ProbeLogEntry& e) { return e.sector == sector && e.text == cut; };
  if (std::any_of(log.begin(), log.end(), same)) return;
  auto free =
      std::find_if(log.begin(), log.end(), [](const ProbeLogEntry& e) { return e.sector == 0; });
  if (free == log.end()) {
    // Moves every entry one place forward, which brings the oldest to the last slot, where the new
    // entry overwrites it.
    std::rotate(log.begin(), log.begin() + 1, log.end());
    free = log.end() - 1;
  }
  *free = ProbeLogEntry{sector, cut};
}

void ShowProbeLog(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Probe Log>");
  door.WriteLine("");
  door.SetColor(7);
  bool any = false;
  for (const ProbeLogEntry& entry : g.Kept<ProbeLog>().entries) {
    if (entry.sector == 0) continue;
    door.WriteLine(doorkit::RightAligned(std::to_string(entry.sector), 4) + ": " + entry.text);
    any = true;
  }
  if (!any) door.WriteLine("No data logged.");
  door.SetColor(door.DefaultColor());
}

}  // namespace navigation
