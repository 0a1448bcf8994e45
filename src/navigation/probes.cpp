// The G command: a probe flies a plotted course and reports every port, colony and ship
// it passes. Each launch uses up one probe; the probe itself never fails on the way.
#include "navigation/probes.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "navigation/course.h"
#include "navigation/probe_log.h"
#include "navigation/scans_objects.h"
#include "store/commodities.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace navigation {
namespace {
using visit::FormatNumber;
using visit::kAnswerColor;
using visit::Refuse;
constexpr std::uint8_t kPromptColor = 2;
constexpr std::uint8_t kFindingColor = 7;
constexpr std::uint8_t kShipColor = 4;

// One probed sector: its heading comes before its first finding and not at all without one.
class SectorReport {
 public:
  SectorReport(visit::Game& g, int sector, bool& dataFound)
      : g_(g), sector_(sector), dataFound_(dataFound) {}

  void Finding(std::uint8_t color, const std::string& shown, const std::string& logged) {
    doorkit::Door& door = g_.door;
    dataFound_ = true;
    if (!headed_) {
      door.SetColor(visit::kRefusalColor);
      door.WriteLine("Sector: " + std::to_string(sector_));
      door.SetColor(door.DefaultColor());
      headed_ = true;
    }
    door.SetColor(color);
    door.WriteLine("    " + shown);
    AddProbeLog(g_, sector_, logged);
  }

 private:
  visit::Game& g_;
  int sector_;
  bool& dataFound_;
  bool headed_ = false;
};

void ProbeSector(visit::Game& g, int sector, bool& dataFound) {
  store::Store& store = g.store;
  SectorReport report(g, sector, dataFound);
  store.RefreshSector(sector);
  if (store.SectorHas(sector, store::kFlagPort)) {
    store::ColonyRecord port;
    store.ReadColony(sector, port);
    const std::string text = "Port: " + port.name.str() + ", Selling: " + store::SellingList(port);
    report.Finding(kFindingColor, text, text);
  } else if (store.SectorHas(sector, store::kFlagColony)) {
    store::ColonyRecord colony;
    store.ReadColony(sector, colony);
    const std::string text = "Colony: " + colony.name.str();
    report.Finding(kFindingColor, text, text);
  }
  for (const int p : OtherPlayersIn(store, sector)) {
    store::PlayerRecord rec;
    const std::string phasers =
        FormatNumber(visit::ShipCapability(store, p, rec, visit::kCodeBlast));
    const std::string shields =
        FormatNumber(visit::ShipCapability(store, 0, rec, visit::kCodeShield));
    const std::string alias = doorkit::ProperName(rec.alias.str());
    const std::string arms = phasers + " phaser and " + shields + " shield.";
    report.Finding(kShipColor, alias + " with " + arms, "User: " + alias + " w/ " + arms);
  }
}

// Reloads the player; without a probe says so.
bool ProbeOnBoard(visit::Game& g) {
  g.store.LoadCurrentPlayer();
  if (g.store.player.probes >= 1) return true;
  Refuse(g.door, "You don't have any probes!");
  return false;
}
}  // namespace

void SendProbe(visit::Game& g) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Launch Probe>");
  door.SetColor(kPromptColor);
  door.WriteLine("");
  int destination = 0;
  visit::Course course;
  if (!AskAndPlotCourse(g, "Send probe to what sector number ? ", destination, course)) return;

  if (!ProbeOnBoard(g)) return;
  if (visit::AskUpper(door, "Send a probe (Y/N) ? ", kPromptColor) != "Y") return;
  // Taken from the record as it is now: another node may have raided the ship meanwhile.
  const bool launched = store.UpdateCurrentPlayer([](store::PlayerRecord& p) {
    if (p.probes < 1) return false;
    --p.probes;
    return true;
  });
  if (!launched) {
    Refuse(door, "You don't have any probes!");
    return;
  }

  door.WriteLine("");
  bool dataFound = false;
  for (std::size_t k = 1; k < course.size() && course[k] != 0; ++k)
    ProbeSector(g, course[k], dataFound);
  if (!dataFound) {
    door.SetColor(kFindingColor);
    door.WriteLine("No data found");
  }
  door.SetColor(door.DefaultColor());
}

}  // namespace navigation
