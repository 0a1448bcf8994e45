// SAY, YELL and LIST: talk to the players in the sector or on the whole system, and see
// who is on which node.
#include "comms/node_commands.h"

#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/sector_batch.h"

namespace comms {
namespace {
constexpr std::uint8_t kBlankLineColor = 2;
constexpr std::uint8_t kPromptColor = 9;
constexpr std::uint8_t kAnswerColor = 15;
// Matches the 20 dashes under Name in the report's heading; change both together.
constexpr std::size_t kListNameWidth = 20;

// The words after the command word; a line holding only the command word asks for them.
std::string SpokenText(visit::Game& g, const std::string& line, std::size_t wordLength,
                       const char* prompt) {
  // The blank after the command word stays in the text: with wordLength 3, "SAY hi" gives " hi"
  // and "SAYhi" gives "hi".
  if (line.size() > wordLength) return line.substr(wordLength);
  g.door.SetColor(kPromptColor);
  g.door.WriteText(prompt);
  g.door.SetColor(kAnswerColor);
  std::string text = g.door.ReadLine();
  g.door.SetColor(g.door.DefaultColor());
  return text;
}

std::string Speech(visit::Game& g, const std::string& text) {
  return doorkit::ProperName(g.store.player.alias.str()) + " says: " + text;
}
}  // namespace

void SayCommand(visit::Game& g, const std::string& line) {
  const std::string text = SpokenText(g, line, 3, "Say what ? ");
  // An empty answer at the prompt cancels the command before any node is looked up.
  if (text.empty()) return;
  const std::string message = Speech(g, text);
  store::Store& store = g.store;
  const NodeTable nodes = ReadNodeTable(store);
  visit::PlayerSectorBatch batch(store);
  // The speaker is not left out, so the message also comes back to the speaker's own node. Players
  // without a node record match nothing in SendToPlayer.
  for (int p = 1; p <= store::kHumanPlayerCount; ++p)
    if (store.PlayerSector(p) == store.currentSector) SendToPlayer(store, nodes, p, message);
}

// Unlike SAY, this goes by node and not by player or sector: each active node gets the line once,
// the caller's own included.
void YellCommand(visit::Game& g, const std::string& line) {
  const std::string text = SpokenText(g, line, 4, "Yell what ? ");
  if (text.empty()) return;
  const std::string message = Speech(g, text);
  const NodeTable nodes = ReadNodeTable(g.store);
  for (int n = 1; n <= store::kMaxNodes; ++n)
    if (nodes[std::size_t(n)].active != 0) SendNodeMessage(g.store, n, message);
}

void NodeReport(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Node Report>");
  door.SetColor(kBlankLineColor);
  door.WriteLine("");
  door.WriteLine("Node  Name                  Time On             ");
  door.WriteLine("----  --------------------  --------------------");
  door.SetColor(kAnswerColor);
  const NodeTable nodes = ReadNodeTable(g.store);
  for (int n = 1; n <= store::kMaxNodes; ++n) {
    const NodeRecord& rec = nodes[std::size_t(n)];
    if (rec.active == 0) continue;
    std::string number = std::to_string(n);
    // Right-aligns the number in four columns, so node 7 gets three blanks. A number longer than
    // four digits would make the unsigned subtraction wrap.
    number.insert(0, 4 - number.size(), ' ');
    std::string name = rec.alias.str().substr(0, kListNameWidth);
    // Together with the cut above, this makes the name exactly 20 characters, which keeps the time
    // column aligned.
    name.resize(kListNameWidth, ' ');
    // A time made by NodeTimeText is 19 visible characters and a character 0, and that last
    // character is written to the caller too.
    door.WriteLine(number + "  " + name + "  " + rec.timeOn.str());
  }
  door.SetColor(door.DefaultColor());
}

}  // namespace comms
