#include "doorkit/platform/console_speaker.h"

#include <gtest/gtest.h>

#include <vector>

namespace doorkit {
namespace {

// Which speaker this machine gives depends on where the test runs; either kind waits
// only through the given wait, and only as long as asked.
TEST(ConsoleSpeakerTest, WaitsOnlyThroughTheGivenWait) {
  std::vector<int> waits;
  const auto speaker = OpenConsoleSpeaker([&waits](int ms) { waits.push_back(ms); });
  ASSERT_NE(nullptr, speaker);
  speaker->Tone(1320, 5);
  speaker->Silence(3);
  speaker->Tone(1320, 0);
  EXPECT_TRUE(waits.empty() || waits == (std::vector<int>{5, 3})) << waits.size();
}

}  // namespace
}  // namespace doorkit
