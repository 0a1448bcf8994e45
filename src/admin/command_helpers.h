#pragma once
// Pieces several subcommands share.
#include <optional>
#include <string>

#include "admin/command_context.h"
#include "admin/snapshot.h"

namespace admin {

// The game's records, or nullopt after a refusal on err (not a game directory, a
// missing or cut data file).
std::optional<Snapshot> OpenSnapshot(const Context& c);
// Whether the directory may be changed; refuses on err otherwise.
bool MayChange(const Context& c);

// words[index] as a whole number in first..last; nullopt after a usage message.
std::optional<int> NumberArgument(const Context& c, std::size_t index, const char* what,
                                  int first, int last);

}  // namespace admin
