#pragma once
// The PC speaker, as the music player sees it: a tone for a while, or silence for a
// while. Each call returns when its time is over and leaves the tone off.
#include <string>
#include <vector>

namespace doorkit {

class Speaker {
 public:
  virtual ~Speaker() = default;
  Speaker() = default;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  virtual void Tone(int frequencyHz, int milliseconds) = 0;
  virtual void Silence(int milliseconds) = 0;
};

// Keeps every call instead of sounding it (tests, fuzzing).
class RecordingSpeaker final : public Speaker {
 public:
  struct Sound {
    int frequencyHz = 0;  // 0: silence
    int milliseconds = 0;
    bool operator==(const Sound&) const = default;
  };

  void Tone(int frequencyHz, int milliseconds) override { sounds.push_back({frequencyHz, milliseconds}); }
  void Silence(int milliseconds) override { sounds.push_back({0, milliseconds}); }

  std::vector<Sound> sounds;
};

}  // namespace doorkit
