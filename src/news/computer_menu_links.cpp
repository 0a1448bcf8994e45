#include "news/computer_menu_links.h"

#include "comms/node_commands.h"

namespace news::links {

// The probe log and the mail reader and editor come with their own folders; until
// they do, these entries show nothing.
void ShowProbeLog(Game&) {}
void ReadMessages(Game&) {}
void EnterMessage(Game&) {}

void NodeReport(Game& g) { comms::NodeReport(g); }

}  // namespace news::links
