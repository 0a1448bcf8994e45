// One-line messages between nodes. Senders append to NODEMSG<n>.VTL; node n takes the
// whole file over with one rename before reading it, so nothing appended while it reads
// is deleted unread.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "comms/node_messages_internal.h"
#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "game/game.h"
#include "store/game_text.h"
#include "store/store.h"

namespace comms {
namespace {
constexpr std::size_t kMaxMessage = 255;

std::string NumberedName(const char* stem, int node, const char* extension) {
  return stem + std::to_string(node) + extension;
}

// Deletes `path` if it is there; any failure but absence is fatal.
void RemoveIfPresent(const std::string& path) {
  if (std::remove(path.c_str()) != 0 && errno != ENOENT)
    throw doorkit::FatalFileError(path, "erase", errno);
}

// Renames the waiting file to the taken-over name; false when nothing was waiting.
bool TakeOver(const std::string& waiting, const std::string& taken) {
  if (std::rename(waiting.c_str(), taken.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw doorkit::FatalFileError(waiting, "rename", errno);
}

void ShowTaken(Game& g, const std::string& taken) {
  const auto lines = store::ReadTextLines(taken);
  if (!lines) throw doorkit::FatalFileError(taken, "read", errno);
  for (const std::string& line : *lines) g.door.WriteLine(line);
  doorkit::EraseFile(taken);
}
}  // namespace

std::string NodeMessageFile(const store::Store& store, int node) {
  return store.PathOf(NumberedName("NODEMSG", node, ".VTL"));
}

std::string TakenMessageFile(const store::Store& store, int node) {
  return store.PathOf(NumberedName("NODEMSG", node, ".TAK"));
}

void DiscardNodeMessages(const store::Store& store, int node) {
  RemoveIfPresent(NodeMessageFile(store, node));
  RemoveIfPresent(TakenMessageFile(store, node));
}

void SendNodeMessage(store::Store& store, int node, const std::string& text) {
  const std::string path = NodeMessageFile(store, node);
  // "ab" opens with O_APPEND, and the line goes out in one write when the file is
  // closed, so lines from several nodes never interleave.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"),
                                                      &std::fclose);
  if (!file) throw doorkit::FatalFileError(path, "append", errno);
  const std::string line = text.substr(0, kMaxMessage) + "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size())
    throw doorkit::FatalFileError(path, "write", errno);
  if (std::fclose(file.release()) != 0) throw doorkit::FatalFileError(path, "close", errno);
}

bool HasNodeMessages(store::Store& store, int node) {
  return doorkit::FileExists(NodeMessageFile(store, node)) ||
         doorkit::FileExists(TakenMessageFile(store, node));
}

void ShowNodeMessages(Game& g, int node) {
  const std::string waiting = NodeMessageFile(g.store, node);
  const std::string taken = TakenMessageFile(g.store, node);
  // A batch left by a run that ended while showing it comes first; renaming onto it
  // would lose it.
  if (doorkit::FileExists(taken)) ShowTaken(g, taken);
  if (TakeOver(waiting, taken)) ShowTaken(g, taken);
}

}  // namespace comms
