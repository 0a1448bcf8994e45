#include "news/computer_menu_links.h"

#include "comms/node_commands.h"
#include "navigation/probes.h"

namespace news::links {

void ShowProbeLog(Game& g) { navigation::ShowProbeLog(g); }
// The mail reader and editor come with the message base; until then these show nothing.
void ReadMessages(Game&) {}
void EnterMessage(Game&) {}

void NodeReport(Game& g) { comms::NodeReport(g); }

}  // namespace news::links
