// Plays arbitrary music strings and checks that every tone and pause is within the
// speaker's limits, the state stays in range, and no string sounds for longer than its
// commands can ask for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "doorkit/ansi_music.h"
#include "doorkit/speaker.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  doorkit::RecordingSpeaker speaker;
  doorkit::AnsiMusicPlayer player(speaker);
  // Twice: the second string starts from the state the first left.
  for (int round = 0; round < 2; ++round) {
    speaker.sounds.clear();
    player.PlayMusic(text);
    // A command takes at least one character and makes at most a tone and a pause.
    Check(speaker.sounds.size() <= 2 * size);
    for (const auto& sound : speaker.sounds) {
      Check(sound.milliseconds > 0 && sound.milliseconds <= doorkit::kLongestSoundMs);
      Check(sound.frequencyHz == 0 || (sound.frequencyHz > 18 && sound.frequencyHz <= 7904));
    }
    const doorkit::MusicState& state = player.state();
    Check(state.octave >= 0 && state.octave <= 6);
    Check(state.noteDivisor > 0);
    Check(state.quarterMs > 0 && state.quarterMs <= 60000);
    Check(state.articulationEighths >= 6 && state.articulationEighths <= 8);
  }
  return 0;
}
