/*
 * Forwards four computer menu entries to the navigation and comms functions, so the menu needs
 * none of their headers.
 */
#include "news/computer_menu_links.h"

#include "comms/mail.h"
#include "comms/node_commands.h"
#include "navigation/probes.h"

namespace news::links {

void ShowProbeLog(Game& g) { navigation::ShowProbeLog(g); }
void ReadMessages(Game& g) { comms::ReadMail(g); }
void EnterMessage(Game& g) { comms::WriteMail(g); }

void NodeReport(Game& g) { comms::NodeReport(g); }

}  // namespace news::links
