/*
 * Supplies a voice card that reports ready at once and does nothing, so callers need no special
 * case.
 */
#include "doorkit/platform/voice_card.h"

namespace doorkit {

namespace {

class SilentVoiceCard final : public VoiceCard {
 public:
  VoiceCardStatus Initialise() override { return VoiceCardStatus::kReady; }
  void Terminate() override {}
};

}  // namespace

std::unique_ptr<VoiceCard> LoadSystemVoiceCard() { return std::make_unique<SilentVoiceCard>(); }

}  // namespace doorkit
