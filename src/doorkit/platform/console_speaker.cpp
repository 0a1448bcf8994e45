/*
 * Sounds tones through the Linux console's KIOCSOUND ioctl. OpenConsoleSpeaker keeps the first
 * console device that accepts the ioctl, and otherwise returns a speaker that neither sounds nor
 * waits. ConsoleSpeaker owns the descriptor, and a tone lasts as long as the given wait function
 * runs.
 */
#include "doorkit/platform/console_speaker.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace doorkit {

namespace {

// The PC's timer input: the tone register holds this divided by the frequency.
constexpr int kTimerHz = 1193180;
constexpr const char* kConsoles[] = {"/dev/tty", "/dev/console"};

class SilentSpeaker final : public Speaker {
 public:
  void Tone(int, int) override {}
  void Silence(int) override {}
};

class ConsoleSpeaker final : public Speaker {
 public:
  ConsoleSpeaker(int fd, SpeakerWait wait) : fd_(fd), wait_(std::move(wait)) {}
  ~ConsoleSpeaker() override {
    Sound(0);
    ::close(fd_);
  }
  ConsoleSpeaker(const ConsoleSpeaker&) = delete;
  ConsoleSpeaker& operator=(const ConsoleSpeaker&) = delete;

  void Tone(int frequencyHz, int milliseconds) override {
    // 1320 Hz gives a divisor of 903. A frequency of 0 or less sounds nothing but still waits out
    // its time.
    if (frequencyHz > 0) Sound(kTimerHz / frequencyHz);
    try {
      Wait(milliseconds);
    } catch (...) {
      // KIOCSOUND sets no length, so a wait that throws would otherwise leave the tone on.
      Sound(0);
      throw;
    }
    Sound(0);
  }
  void Silence(int milliseconds) override { Wait(milliseconds); }

 private:
  void Sound(int divisor) const { ::ioctl(fd_, KIOCSOUND, divisor); }
  void Wait(int milliseconds) const {
    if (wait_ && milliseconds > 0) wait_(milliseconds);
  }

  int fd_;
  SpeakerWait wait_;
};

}  // namespace

std::unique_ptr<Speaker> OpenConsoleSpeaker(SpeakerWait wait) {
  for (const char* name : kConsoles) {
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    // Switching the tone off is harmless and tells whether this is a console at all.
    if (::ioctl(fd, KIOCSOUND, 0) == 0) return std::make_unique<ConsoleSpeaker>(fd, std::move(wait));
    ::close(fd);
  }
  return std::make_unique<SilentSpeaker>();
}

}  // namespace doorkit
