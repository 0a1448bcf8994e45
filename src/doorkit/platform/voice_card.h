#pragma once
// The sound card behind the voice driver on this system.
#include <memory>

#include "doorkit/voice_driver.h"

namespace doorkit {

// Linux has no voice card driver for the door to load, and the program plays no voice:
// the card it returns initialises at once and does nothing.
std::unique_ptr<VoiceCard> LoadSystemVoiceCard();

}  // namespace doorkit
