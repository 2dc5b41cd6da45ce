#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace lumen {

// One playing of a clip. It keeps its own time, so that it ends at the same moment with or without a device.
class Voice {
 public:
  // How the voice's source wants it to sound.
  struct Tone {
    float volume = 1;
    float highFrequencyGain = 1;
  };

  Voice(std::shared_ptr<AudioClip> clip, bool loop, float volumeScale, Tone tone);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Starts on the device that has just opened the voices that began before it and have not ended.
  static void StartWaiting();

  void Update(float seconds, Tone tone);
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  bool HasEnded() const { return !loop_ && position_ >= clip_->Length(); }

 private:
  float Volume() const { return tone_.volume * volumeScale_; }
  void Steer() const;
  void Start();

  std::shared_ptr<AudioClip> clip_;
  bool loop_;
  float volumeScale_;
  Tone tone_;
  float position_ = 0;
  bool paused_ = false;
  unsigned ticket_ = 0;
};

}  // namespace lumen
