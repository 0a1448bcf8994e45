/*
 * Greets the player at the port of his current sector and passes control to one of three
 * dialogues. The sector is refreshed before its port flag is tested, and without a port the visit
 * ends there. The port record is read once, for the welcome and the choice of dialogue.
 */
#include "trade/port_trading.h"

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "trade/port_commands.h"
#include "trade/quick_trade.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace trade {

void DockAtPort(visit::Game& g, bool commandMode, void (*solMenu)(visit::Game&)) {
  doorkit::Door& door = g.door;
  store::Store& s = g.store;
  visit::ShowHeading(door, "<Dock>");
  door.WriteLine("");
  door.SetColor(door.DefaultColor());
  const int sector = s.currentSector;
  s.RefreshSector(sector);
  if (!s.SectorHas(sector, store::kFlagPort)) {
    visit::Refuse(door, "There is no port in this sector!");
    return;
  }
  store::ColonyRecord port;
  s.ReadColony(sector, port);
  door.SetColor(2);
  door.WriteLine("Welcome to " + doorkit::ProperName(port.name.str()) + ", owned and operated by " +
                 s.PlayerName(port.owner) + ".");
  // SOL is tested first, so it overrides commandMode.
  if ((port.flags & store::kColonySol) != 0)
    solMenu(g);
  else if (commandMode)
    PortCommandMenu(g, sector);
  else
    QuickTrade(g, sector);
}

}  // namespace trade
