#include "host/game_names.h"

#include "host/account_name.h"
#include "store/game_snapshot.h"
#include "store/records.h"

namespace host {

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A file being made or cut short reads as far as it holds whole records; the rest are
// free. With no file at all every record is free: the game makes its files at the first
// call.
store::Snapshot ReadPlayers(const std::string& directory) {
  return store::LoadSnapshot(directory, {store::kSnapshotPlayers, true});
}

}  // namespace

bool NameTakenInGame(const std::string& directory, std::string_view name) {
  const std::string key = AccountKey(name);
  const store::Snapshot game = ReadPlayers(directory);
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    const store::PlayerRecord& rec = game.players[static_cast<std::size_t>(n)];
    if (rec.inUse != 1) continue;
    if (Trimmed(AccountKey(rec.bbsName.str())) == key || Trimmed(AccountKey(rec.alias.str())) == key) return true;
  }
  return false;
}

bool GameHasRoom(const std::string& directory) {
  const store::Snapshot game = ReadPlayers(directory);
  for (int n = 1; n <= store::kHumanPlayerCount; ++n)
    if (game.players[static_cast<std::size_t>(n)].inUse != 1) return true;
  return false;
}

}  // namespace host
