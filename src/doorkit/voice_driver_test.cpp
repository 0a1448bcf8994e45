/*
 * Runs the voice driver against a fake card in a temporary current directory, which holds a voice
 * file only if the test writes one. The fake counts loads, initialisations and terminations in a
 * log owned by the fixture, so the counts can still be read after the driver has destroyed its
 * card. A stop of the program arrives as an exception, which the fixture turns into the text of
 * the local console.
 */
#include "doorkit/local_screen.h"
#include "doorkit/voice_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "doorkit/program_end.h"
#include "doorkit/voice_directory.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

namespace fs = std::filesystem;

struct CardLog {
  int loads = 0;
  int initialised = 0;
  int terminated = 0;
};

class FakeCard final : public VoiceCard {
 public:
  FakeCard(CardLog& log, VoiceCardStatus status) : log_(log), status_(status) {}
  VoiceCardStatus Initialise() override {
    ++log_.initialised;
    return status_;
  }
  void Terminate() override { ++log_.terminated; }

 private:
  CardLog& log_;
  VoiceCardStatus status_;
};

class VoiceDriverTest : public ::testing::Test {
 protected:
  // The driver looks for its file in the current directory, so the test moves there. The
  // destructor moves back before the members, and with them the temporary directory, are
  // destroyed.
  VoiceDriverTest() : previous_(fs::current_path()) { fs::current_path(dir_.path()); }
  ~VoiceDriverTest() override { fs::current_path(previous_); }

  VoiceCardLoader Loader(VoiceCardStatus status = VoiceCardStatus::kReady) {
    return [this, status]() -> std::unique_ptr<VoiceCard> {
      ++log_.loads;
      return std::make_unique<FakeCard>(log_, status);
    };
  }
  // Writes the length, low byte first, into entry 7 counted from 0: offset 7 * 39 + 34 = 307. For
  // 3000 (0x0BB8) byte 307 is 0xB8 and byte 308 is 0x0B. The other entries stay 0, so this one is
  // the maximum. A file shorter than the directory is left all zero.
  void WriteVoiceFile(std::uint16_t length, std::size_t size = kVoiceDirectorySize) {
    std::string bytes(size, '\0');
    if (size >= kVoiceDirectorySize) {
      bytes[7 * kVoiceEntrySize + kVoiceLengthOffset] = static_cast<char>(length & 0xFF);
      bytes[7 * kVoiceEntrySize + kVoiceLengthOffset + 1] = static_cast<char>(length >> 8);
    }
    dir_.Write(VoiceDriver::kVoiceFile, bytes);
  }
  // The local console's text after a stop, or "" when LoadVoice returned.
  std::string LoadStops(VoiceDriver& driver) {
    try {
      driver.LoadVoice(t_.door);
    } catch (const ProgramEnd& end) {
      // Even a failed card ends the run with exit code 0.
      EXPECT_EQ(0, end.exitCode);
      return t_.ScreenText();
    }
    return "";
  }

  harness::TempGameDir dir_{false};
  fs::path previous_;
  harness::TestDoor t_;
  CardLog log_;
};

TEST_F(VoiceDriverTest, WithoutTheVoiceFileNothingIsLoaded) {
  VoiceDriver driver(Loader());
  EXPECT_EQ("", LoadStops(driver));
  EXPECT_FALSE(driver.driverReady());
  EXPECT_EQ(0, log_.loads);
}

TEST_F(VoiceDriverTest, LoadsTheCardAndShutsItDownOnceAtExit) {
  WriteVoiceFile(3000);
  {
    VoiceDriver driver(Loader());
    EXPECT_EQ("", LoadStops(driver));
    EXPECT_TRUE(driver.driverReady());
    EXPECT_EQ(3000, driver.maxVoiceLength());
    EXPECT_EQ(1, log_.initialised);
    // Shut down by hand here and again by the destructor at the end of the block; the count of 1
    // below shows that the second call does nothing.
    driver.Shutdown();
    EXPECT_FALSE(driver.driverReady());
  }
  EXPECT_EQ(1, log_.terminated);
  EXPECT_EQ("", t_.Received());  // all of it is on the local side
}

TEST_F(VoiceDriverTest, TheExitHandlerTerminatesAReadyCard) {
  WriteVoiceFile(10);
  { VoiceDriver(Loader()).LoadVoice(t_.door); }
  // The driver was a temporary, destroyed at the end of its statement, so the destructor alone did
  // this.
  EXPECT_EQ(1, log_.terminated);
}

TEST_F(VoiceDriverTest, AMissingDriverOrAFailingCardEndsTheProgram) {
  WriteVoiceFile(10);
  VoiceDriver missing([] { return std::unique_ptr<VoiceCard>(); });
  EXPECT_NE(std::string::npos, LoadStops(missing).find("CT-VOICE.DRV not found."));
  EXPECT_FALSE(missing.driverReady());

  struct Case {
    VoiceCardStatus status;
    const char* message;
  };
  for (const Case& c : {Case{VoiceCardStatus::kCardFails, "Driver Init Error: Voice card fails"},
                        Case{VoiceCardStatus::kPortFails, "Driver Init Error: I/O read/write fails"},
                        Case{VoiceCardStatus::kDmaInterruptFails, "Driver Init Error: Interrupt for DMA fails"}}) {
    // Clears the previous case's message, which could otherwise be left among the text searched.
    t_.door.screen().ClearAll();
    {
      VoiceDriver driver(Loader(c.status));
      EXPECT_NE(std::string::npos, LoadStops(driver).find(c.message)) << c.message;
      EXPECT_FALSE(driver.driverReady());
    }
    // Checked after the inner block, when the driver's destructor has run too.
    EXPECT_EQ(0, log_.terminated);  // a card that never came up is not terminated
  }
}

TEST_F(VoiceDriverTest, AVoiceFileShorterThanItsDirectoryIsAFileError) {
  // One byte short, 9944 instead of 9945: the nearest size that must fail.
  WriteVoiceFile(0, kVoiceDirectorySize - 1);
  VoiceDriver driver(Loader());
  try {
    driver.LoadVoice(t_.door);
    FAIL() << "no error";
  } catch (const FatalFileError& e) {
    EXPECT_EQ("LKTERM.VOC", e.file());
  }
  // The directory is read before the card's driver is loaded, so a bad file never gets as far as
  // the loader.
  EXPECT_EQ(0, log_.loads);
}

}  // namespace
}  // namespace doorkit
