#pragma once
// Pieces several subcommands share.
#include <optional>
#include <string>

#include "admin/command_context.h"
#include "admin/snapshot.h"
#include "store/game_config.h"

namespace admin {

// The game's records, or nullopt after a refusal on err (not a game directory, a
// missing or cut data file).
std::optional<Snapshot> OpenSnapshot(const Context& c);
// Whether the directory may be changed; refuses on err otherwise.
bool MayChange(const Context& c);

// The game keys of the directory's GAME.CTL, read as the game reads them. Throws
// doorkit::ProgramEnd for a value the game refuses.
store::GameConfig ReadGameConfigOf(const std::string& directory);

// words[index] as a whole number in first..last; nullopt after a usage message.
std::optional<int> NumberArgument(const Context& c, std::size_t index, const char* what,
                                  int first, int last);

// The local time now, through strftime's format.
std::string LocalTimeText(const char* format);

}  // namespace admin
