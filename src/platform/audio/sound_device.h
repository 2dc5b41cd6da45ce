#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace lumen {

class AudioClip;

// Turns down what lies above the middle of the range, in a stream of stereo samples.
class HighFrequencyCut {
 public:
  // May be called while another thread filters; the gain then slides to its new value.
  void SetGain(float gain) { wantedGain_ = gain; }
  void Restart(float gain);
  void Filter(std::span<std::int16_t> samples);

 private:
  std::atomic<float> wantedGain_ = 1;
  float gain_ = 1;
  std::array<float, 2> lows_{};
};

// The sound card's channels. A playing is known by a ticket, which goes stale once its channel is reused.
class SoundDevice {
 public:
  static constexpr unsigned kNoTicket = 0;

  // Null while no device is open.
  static std::unique_ptr<SoundDevice>& Current();
  // Null, with a log line, when the machine has no sound.
  static std::unique_ptr<SoundDevice> Open();
  ~SoundDevice();

  // Gives no ticket when every channel is busy.
  unsigned Start(const AudioClip& clip, bool loop, float volume, float highFrequencyGain);
  void Steer(unsigned ticket, float volume, float highFrequencyGain, bool paused);
  void Stop(unsigned ticket);

 private:
  static constexpr int kChannelCount = 32;

  struct Channel {
    unsigned ticket = kNoTicket;
    HighFrequencyCut cut;
  };

  SoundDevice() = default;
  Mix_Chunk* Samples(const AudioClip& clip);
  int ChannelOf(unsigned ticket) const;

  std::array<Channel, kChannelCount> channels_;
  std::map<std::string, std::shared_ptr<Mix_Chunk>> samples_;
};

}  // namespace lumen
