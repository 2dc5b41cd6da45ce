/*
 * Turns a component's calls and frame ticks into voices: one for its own clip, which can pause,
 * and a list for one-shots. While it has voices, every frame gives them one shared tone, made from
 * the volume and the mixer, and then drops those that have ended.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/voice.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

Voice::Tone ToneOf(const AudioSource& source) {
  const float level = source.mixer ? source.mixer->GetFloat(AudioMixer::kRoomHighFrequencies) : 0;
  // Hundredths of a decibel become an amplitude factor: -2000 gives 0.1 and -2500 about 0.056.
  // Levels above 0 count as 0, so the factor never exceeds 1.
  return {source.volume, std::pow(10.0f, std::min(level, 0.0f) / 2000)};
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
  if (!IsLive()) return;
  if (main_ && main_->IsPaused()) return main_->SetPaused(false);
  // The old voice goes first, so that its channel is given up before the new voice asks for one.
  main_.reset();
  if (clip) main_ = std::make_unique<Voice>(clip, loop, 1, ToneOf(*this));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !IsLive() || Audio::IsPaused()) return;
  oneShots_.push_back(std::make_unique<Voice>(oneShot, false, volumeScale, ToneOf(*this)));
}

void AudioSource::Pause() {
  if (main_) main_->SetPaused(true);
}

void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return main_ && !main_->IsPaused(); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnFrame() {
  if (!main_ && oneShots_.empty()) return;
  const float seconds = Time::RealDelta();
  const Voice::Tone tone = ToneOf(*this);
  if (main_) main_->Update(seconds, tone);
  if (main_ && main_->HasEnded()) main_.reset();
  for (const auto& voice : oneShots_) voice->Update(seconds, tone);
  std::erase_if(oneShots_, [](const auto& voice) { return voice->HasEnded(); });
}

}  // namespace lumen
