#include "host/game_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "host/account_name.h"
#include "store/records.h"

namespace host {

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

bool NameTakenInGame(const std::string& directory, std::string_view name) {
  const int users = open((directory + "/USERS.VTL").c_str(), O_RDONLY | O_CLOEXEC);
  if (users < 0) return false;
  const std::string key = AccountKey(name);
  std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> bytes;
  bool taken = false;
  for (int n = 1; n <= store::kPlayerCount && !taken; ++n) {
    const off_t at = static_cast<off_t>(n) * static_cast<off_t>(bytes.size());
    if (pread(users, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size())) break;
    store::PlayerRecord rec;
    rec.Decode(bytes);
    if (rec.inUse != 1) continue;
    taken = Trimmed(AccountKey(rec.bbsName.str())) == key || Trimmed(AccountKey(rec.alias.str())) == key;
  }
  close(users);
  return taken;
}

bool GameHasRoom(const std::string& directory) {
  const int users = open((directory + "/USERS.VTL").c_str(), O_RDONLY | O_CLOEXEC);
  if (users < 0) return true;  // the game makes its files at the first call
  std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> bytes;
  bool room = false;
  for (int n = 1; n <= store::kHumanPlayerCount && !room; ++n) {
    const off_t at = static_cast<off_t>(n) * static_cast<off_t>(bytes.size());
    if (pread(users, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size())) {
      room = true;  // a record past the end is free
      break;
    }
    store::PlayerRecord rec;
    rec.Decode(bytes);
    room = rec.inUse != 1;
  }
  close(users);
  return room;
}

}  // namespace host
