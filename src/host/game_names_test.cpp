#include "host/game_names.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "store/records.h"
#include "testing/temp_game_dir.h"

namespace host {
namespace {

// USERS.VTL with the players 1..`inUse` in use, "PLAYER <n>" each.
std::string Users(int inUse) {
  std::string file((store::kPlayerCount + 1) * store::PlayerRecord::kEncodedSize, '\0');
  for (int n = 1; n <= inUse; ++n) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.bbsName.set("PLAYER " + std::to_string(n));
    std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> bytes{};
    rec.Encode(bytes);
    file.replace(static_cast<std::size_t>(n) * bytes.size(), bytes.size(), reinterpret_cast<const char*>(bytes.data()),
                 bytes.size());
  }
  return file;
}

// A full game is said at registration, before any account is made; the names in use
// cannot be taken.
TEST(GameNames, RoomForANewcomerAndTheNamesTaken) {
  harness::TempGameDir dir;
  EXPECT_TRUE(GameHasRoom(dir.path().string())) << "no galaxy yet: the first call makes one";
  dir.Write("USERS.VTL", Users(store::kHumanPlayerCount - 1));
  EXPECT_TRUE(GameHasRoom(dir.path().string()));
  EXPECT_TRUE(NameTakenInGame(dir.path().string(), "player 7"));
  EXPECT_FALSE(NameTakenInGame(dir.path().string(), "player 200"));
  dir.Write("USERS.VTL", Users(store::kHumanPlayerCount));
  EXPECT_FALSE(GameHasRoom(dir.path().string()));
  // A file cut inside record 8 (being made, or damaged): the whole records count, the
  // rest are free.
  dir.Write("USERS.VTL", Users(store::kHumanPlayerCount).substr(0, 8 * store::PlayerRecord::kEncodedSize + 50));
  EXPECT_TRUE(NameTakenInGame(dir.path().string(), "Player 7"));
  EXPECT_FALSE(NameTakenInGame(dir.path().string(), "player 8"));
  EXPECT_TRUE(GameHasRoom(dir.path().string()));
}

}  // namespace
}  // namespace host
