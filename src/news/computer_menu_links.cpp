/*
 * Passes four entries of the computer menu on to the probe, mail and node code, keeping those
 * includes out of computer_menu.cpp.
 */
#include "news/computer_menu_links.h"

#include "comms/mail.h"
#include "comms/node_commands.h"
#include "navigation/probes.h"

namespace news::links {

void ShowProbeLog(visit::Game& g) { navigation::ShowProbeLog(g); }
void ReadMessages(visit::Game& g) { comms::ReadMail(g); }
void EnterMessage(visit::Game& g) { comms::WriteMail(g); }

void NodeReport(visit::Game& g) { comms::NodeReport(g); }

}  // namespace news::links
