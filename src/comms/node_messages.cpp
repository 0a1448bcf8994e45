// One-line messages between nodes: senders append to NODEMSG<n>.VTL, node n takes the
// file over and shows it (message_file.h tells how nothing gets lost on the way).
#include <string>
#include <string_view>

#include "comms/node_messages_internal.h"
#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/message_file.h"
#include "store/store.h"
#include "visit/game.h"

namespace comms {
namespace {
constexpr std::size_t kMaxMessage = 255;

std::string NumberedName(const char* stem, int node, const char* extension) {
  return stem + std::to_string(node) + extension;
}

void ShowTaken(visit::Game& g, const std::string& taken) {
  for (const std::string& line : store::ReadAndRemoveMessages(taken)) g.door.WriteLine(line);
}
}  // namespace

std::string NodeMessageFile(const store::Store& store, int node) {
  return store.PathOf(NumberedName("NODEMSG", node, ".VTL"));
}

std::string TakenMessageFile(const store::Store& store, int node) {
  return store.PathOf(NumberedName("NODEMSG", node, ".TAK"));
}

void DiscardNodeMessages(const store::Store& store, int node) {
  store::RemoveMessages(NodeMessageFile(store, node));
  store::RemoveMessages(TakenMessageFile(store, node));
}

void SendNodeMessage(store::Store& store, int node, const std::string& text) {
  store::AppendMessageLine(NodeMessageFile(store, node), std::string_view(text).substr(0, kMaxMessage));
}

bool HasNodeMessages(store::Store& store, int node) {
  return doorkit::FileExists(NodeMessageFile(store, node)) ||
         doorkit::FileExists(TakenMessageFile(store, node));
}

void ShowNodeMessages(visit::Game& g, int node) {
  const std::string waiting = NodeMessageFile(g.store, node);
  const std::string taken = TakenMessageFile(g.store, node);
  // A batch left by a run that ended while showing it comes first; renaming onto it
  // would lose it.
  if (doorkit::FileExists(taken)) ShowTaken(g, taken);
  if (store::TakeOverMessages(waiting, taken)) ShowTaken(g, taken);
}

}  // namespace comms
