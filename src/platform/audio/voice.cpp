#include "platform/audio/voice.h"

#include "platform/audio/audio.h"
#include "platform/audio/sound_device.h"

namespace lumen {

Voice::Voice(std::shared_ptr<AudioClip> clip, bool loop, float volumeScale, Tone tone)
    : clip_(std::move(clip)), loop_(loop), volumeScale_(volumeScale), tone_(tone) {
  if (const auto& device = SoundDevice::Current()) {
    ticket_ = device->Start(*clip_, loop_, Audio::IsPaused() ? 0 : Volume(), tone.highFrequencyGain);
  }
  Audio::OnClipStarted()(*clip_, Volume());
}

// The card runs a little behind the clock, so a voice that has ended is left to ring out.
Voice::~Voice() {
  const auto& device = SoundDevice::Current();
  if (device && !HasEnded()) device->Stop(ticket_);
}

void Voice::Update(float seconds, Tone tone) {
  if (!paused_ && !Audio::IsPaused()) position_ += seconds;
  tone_ = tone;
  Steer();
}

void Voice::SetPaused(bool paused) {
  paused_ = paused;
  Steer();
}

void Voice::Steer() const {
  if (const auto& device = SoundDevice::Current()) {
    device->Steer(ticket_, Volume(), tone_.highFrequencyGain, paused_ || Audio::IsPaused());
  }
}

}  // namespace lumen
