#include "host/web/web_map.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

#include "store/records.h"
#include "testing/temp_game_dir.h"

namespace host {
namespace {

using namespace std::chrono_literals;

// USERS.VTL with player 1 in use under the BBS name "ADA".
std::string UsersWithAda() {
  std::string file(2 * store::PlayerRecord::kEncodedSize, '\0');
  store::PlayerRecord rec;
  rec.inUse = 1;
  rec.bbsName.set("ADA");
  std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> bytes{};
  rec.Encode(bytes);
  file.replace(bytes.size(), bytes.size(), reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return file;
}

std::string PlayerOneIn(char sector) { return std::string(1, sector) + '\0'; }

// The door's output is followed by a look at the files at most once an interval; a look
// put off is owed, so the last change always reaches the page, and output that changes
// nothing sends nothing.
TEST(WebMap, TheFilesAreLookedAtOnceAnIntervalAndAnOwedLookIsKept) {
  harness::TempGameDir dir(false);
  MapFollower map(dir.path().string(), "Ada");
  const MapFollower::Clock::time_point t0 = MapFollower::Clock::now();
  EXPECT_EQ(-1, map.MsUntilDue(t0));
  map.DoorWrote();
  EXPECT_TRUE(map.Changed(t0).empty()) << "no player record yet";
  EXPECT_EQ(-1, map.MsUntilDue(t0));

  // The door makes his record; the next lookup waits for its second.
  dir.Write("USERS.VTL", UsersWithAda());
  dir.Write("USERSEC.VTL", PlayerOneIn(5));
  map.DoorWrote();
  EXPECT_TRUE(map.Changed(t0 + 400ms).empty());
  EXPECT_EQ(600, map.MsUntilDue(t0 + 400ms));
  EXPECT_NE(std::string::npos, map.Changed(t0 + 1s).find("\"sector\":5"));
  EXPECT_EQ(-1, map.MsUntilDue(t0 + 1s));

  dir.Write("USERSEC.VTL", PlayerOneIn(6));
  map.DoorWrote();
  EXPECT_TRUE(map.Changed(t0 + 1s + 100ms).empty()) << "within the interval";
  EXPECT_EQ(150, map.MsUntilDue(t0 + 1s + 100ms));
  EXPECT_NE(std::string::npos, map.Changed(t0 + 1s + 250ms).find("\"sector\":6"));

  map.DoorWrote();
  EXPECT_TRUE(map.Changed(t0 + 2s).empty()) << "nothing changed";
  EXPECT_EQ(-1, map.MsUntilDue(t0 + 2s));
}

}  // namespace
}  // namespace host
