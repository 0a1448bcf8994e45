#pragma once
// The voice driver that SOUNDBLASTER loads: it reads the voice directory of LKTERM.VOC,
// reserves the voice buffers and initialises the sound card. Nothing in the program
// plays a voice; the card is only made ready and shut down again at exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace doorkit {

class Door;

enum class VoiceCardStatus : std::uint8_t { kReady, kCardFails, kPortFails, kDmaInterruptFails };

// The sound card behind the driver.
class VoiceCard {
 public:
  virtual ~VoiceCard() = default;
  VoiceCard() = default;
  VoiceCard(const VoiceCard&) = delete;
  VoiceCard& operator=(const VoiceCard&) = delete;

  virtual VoiceCardStatus Initialise() = 0;
  virtual void Terminate() = 0;
};

// Loads the card's driver; null when it is not there.
using VoiceCardLoader = std::function<std::unique_ptr<VoiceCard>()>;

class VoiceDriver {
 public:
  static constexpr const char* kVoiceFile = "LKTERM.VOC";
  static constexpr const char* kDriverFile = "CT-VOICE.DRV";

  explicit VoiceDriver(VoiceCardLoader loader) : loader_(std::move(loader)) {}
  // The voice exit handler.
  ~VoiceDriver() { Shutdown(); }
  VoiceDriver(const VoiceDriver&) = delete;
  VoiceDriver& operator=(const VoiceDriver&) = delete;

  // The end of the kit's start-up when SOUNDBLASTER is set. Without LKTERM.VOC in the
  // current directory nothing happens. A missing driver or a failing card ends the
  // program (ProgramEnd) after a message on the local console; a file too short for its
  // directory is a FatalFileError.
  void LoadVoice(Door& door);
  // Terminates the card if it was made ready; safe to call more than once.
  void Shutdown();

  bool driverReady() const { return driverReady_; }
  std::uint16_t maxVoiceLength() const { return maxVoiceLength_; }

 private:
  VoiceCardLoader loader_;
  std::unique_ptr<VoiceCard> card_;
  bool driverReady_ = false;
  std::uint16_t maxVoiceLength_ = 0;
  std::vector<std::uint8_t> buffers_[2];
};

}  // namespace doorkit
