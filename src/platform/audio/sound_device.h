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

  // Null while no device is open. A device that `OpenAhead` was opening is taken in here once it is open, and
  // the voices that began meanwhile start on it.
  static std::unique_ptr<SoundDevice>& Current();
  // Null, with a log line, when the machine has no sound. Waits for a device that `OpenAhead` is opening.
  static std::unique_ptr<SoundDevice> Open();
  // Opens the device on a thread of its own: reaching the sound server can take long enough to hold up a
  // picture.
  static void OpenAhead();
  // Forgets a device that `OpenAhead` is still opening, once it is open.
  static void CancelOpening();
  ~SoundDevice();

  // The channels that are playing now.
  int PlayingCount() const;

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

  struct Opened;
  class Opening;

  SoundDevice() = default;
  static Opened OpenHere();
  // The opening that `OpenAhead` started, until it is taken in. Touched on the main thread only.
  static std::unique_ptr<Opening>& Pending();
  static std::unique_ptr<SoundDevice> TakeOpened(Opened opened);
  Mix_Chunk* Samples(const AudioClip& clip);
  int ChannelOf(unsigned ticket) const;

  std::array<Channel, kChannelCount> channels_;
  std::map<std::string, std::shared_ptr<Mix_Chunk>> samples_;
};

}  // namespace lumen
