/*
 * Prepares the sound card in a fixed order: voice file, directory, buffers, driver,
 * initialisation. Without the file nothing else is tried. A missing driver or failing card ends
 * the program through ProgramEnd, a bad file through FatalFileError. Shutdown relies on the ready
 * flag, which is set last.
 */
#include "doorkit/voice_driver.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "doorkit/door.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "doorkit/voice_directory.h"

namespace doorkit {

namespace {

// Null means that the card is ready.
const char* InitError(VoiceCardStatus status) {
  switch (status) {
    case VoiceCardStatus::kCardFails: return "Driver Init Error: Voice card fails";
    case VoiceCardStatus::kPortFails: return "Driver Init Error: I/O read/write fails";
    case VoiceCardStatus::kDmaInterruptFails: return "Driver Init Error: Interrupt for DMA fails";
    case VoiceCardStatus::kReady: break;
  }
  return nullptr;
}

[[noreturn]] void StopWith(Door& door, const std::string& message) {
  door.LocalWriteLine(message);
  door.LocalWriteLine("");
  throw ProgramEnd{0};
}

VoiceDirectory ReadVoiceDirectory(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  if (!file.is_open()) throw FatalFileError(name, "open", errno);
  std::string bytes(kVoiceDirectorySize, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (file.bad()) throw FatalFileError(name, "read", errno);
  // A short read is no stream failure, so the buffer is cut to the bytes that arrived and the
  // parser judges the size.
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  const std::optional<VoiceDirectory> directory = ParseVoiceDirectory(bytes);
  if (!directory) throw FatalFileError(name, "read (shorter than its 9945-byte voice directory)", 0);
  return *directory;
}

}  // namespace

void VoiceDriver::LoadVoice(Door& door) {
  if (!FileExists(kVoiceFile)) return;
  maxVoiceLength_ = ReadVoiceDirectory(kVoiceFile).maxVoiceLength;
  for (auto& buffer : buffers_) buffer.assign(maxVoiceLength_, 0);

  card_ = loader_ ? loader_() : nullptr;
  if (card_ == nullptr) StopWith(door, std::string(kDriverFile) + " not found.");
  if (const char* error = InitError(card_->Initialise()); error != nullptr) {
    // Dropped without Terminate, because initialisation did not succeed.
    card_.reset();
    StopWith(door, error);
  }
  driverReady_ = true;
}

void VoiceDriver::Shutdown() {
  // The flag implies a card, and clearing it makes a second call do nothing.
  if (driverReady_) card_->Terminate();
  driverReady_ = false;
  card_.reset();
}

}  // namespace doorkit
