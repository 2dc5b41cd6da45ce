#include "platform/audio/voice.h"

#include "platform/audio/audio.h"
#include "platform/audio/sound_device.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumen {
namespace {

// The voices that began while no device was open. Never destroyed, because voices may outlive any static.
std::vector<Voice*>& Waiting() {
  static auto* const voices = new std::vector<Voice*>;
  return *voices;
}

}  // namespace

Voice::Voice(std::shared_ptr<AudioClip> clip, bool loop, float volumeScale, Tone tone)
    : clip_(std::move(clip)), loop_(loop), volumeScale_(volumeScale), tone_(tone) {
  if (SoundDevice::Current()) {
    Start();
  } else {
    Waiting().push_back(this);
  }
  Audio::OnClipStarted()(*clip_, Volume());
}

// The card runs a little behind the clock, so a voice that has ended is left to ring out.
Voice::~Voice() {
  std::erase(Waiting(), this);
  const auto& device = SoundDevice::Current();
  if (device && !HasEnded()) device->Stop(ticket_);
}

void Voice::StartWaiting() {
  if (!SoundDevice::Current()) return;
  // From the start of the clip: the game opens the device a moment after its first picture, too soon for a
  // player to hear that the sound began late.
  for (Voice* voice : std::exchange(Waiting(), {})) {
    if (voice->HasEnded()) continue;
    voice->Start();
    voice->Steer();
  }
}

void Voice::Start() {
  ticket_ =
      SoundDevice::Current()->Start(*clip_, loop_, Audio::IsPaused() ? 0 : Volume(), tone_.highFrequencyGain);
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
