#pragma once
// Message files shared between nodes, on disk (the node messages use them). Every failure throws doorkit::FatalFileError naming the file.
//
// Senders append with O_APPEND under a shared advisory lock; the receiving node renames
// the file to a name of its own, takes the exclusive lock (so every sender that opened
// the file before the rename has finished its line), reads it and deletes it. A sender
// whose file was deleted before it got its lock sees a link count of 0 and appends to
// the fresh file instead. No line is lost and none is shown twice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Appends `line` and a CR LF in one write, creating the file when it is missing.
void AppendMessageLine(const std::string& path, std::string_view line);
// Renames `waiting` to `taken`; false when nothing was waiting.
bool TakeOverMessages(const std::string& waiting, const std::string& taken);
// The lines of `taken` once no sender is still writing to it; the file is deleted.
std::vector<std::string> ReadAndRemoveMessages(const std::string& taken);
// Deletes `path` if it is there.
void RemoveMessages(const std::string& path);

}  // namespace store
