#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace lumen {

class Voice;

// Plays its own clip and any number of one-shots over it. Disabled or hidden, it stops and plays nothing.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // Resumes the clip when it is paused, and otherwise starts it from the beginning.
  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Holds the source's own clip; one-shots ring out.
  void Pause();
  // Ends the one-shots too.
  void Stop();
  // Whether the source's own clip is running.
  bool IsPlaying() const;

  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<AudioMixer> mixer;
  float volume = 1;
  bool loop = false;
  bool playOnEnable = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  std::unique_ptr<Voice> main_;
  std::vector<std::unique_ptr<Voice>> oneShots_;
};

}  // namespace lumen
