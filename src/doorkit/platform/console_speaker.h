#pragma once
// The PC speaker on Linux: the console's tone generator when this process may use it,
// else a speaker that stays silent (and does not wait: there is nothing to hear).
#include <functional>
#include <memory>

#include "doorkit/speaker.h"

namespace doorkit {

// How a tone or pause waits; main passes the door's Sleep, so the caller's output is
// flushed before the local side pauses.
using SpeakerWait = std::function<void(int milliseconds)>;

// The console's tone (KIOCSOUND on the controlling terminal or /dev/console) when
// either accepts it, otherwise a silent one. The tone is off whenever a call returns,
// throws, or the speaker goes.
std::unique_ptr<Speaker> OpenConsoleSpeaker(SpeakerWait wait);

}  // namespace doorkit
