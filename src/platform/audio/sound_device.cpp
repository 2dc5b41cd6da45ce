#include "platform/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice.h"
#include "platform/core/log.h"
#include "platform/host/late_library.h"

namespace lumen {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 512;
constexpr float kLowPassStep = 0.11f;   // about 800 Hz
constexpr float kGainSlide = 0.00005f;  // a change takes about a quarter of a second
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The mixing library is loaded when the device opens, not with the program: with the decoders and sound
// servers that it brings it is a sixth of the program's libraries.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  std::string failure;  // Why it can't be used; then no function may be called.
};

MixerLibrary LoadMixer() {
  LateLibrary library(kMixerLibrary);
  MixerLibrary mixer;
  library.Find(mixer.OpenAudioDevice, "Mix_OpenAudioDevice");
  library.Find(mixer.AllocateChannels, "Mix_AllocateChannels");
  library.Find(mixer.CloseAudio, "Mix_CloseAudio");
  library.Find(mixer.LoadWAV, "Mix_LoadWAV");
  library.Find(mixer.FreeChunk, "Mix_FreeChunk");
  library.Find(mixer.GroupAvailable, "Mix_GroupAvailable");
  library.Find(mixer.Volume, "Mix_Volume");
  library.Find(mixer.RegisterEffect, "Mix_RegisterEffect");
  library.Find(mixer.PlayChannel, "Mix_PlayChannel");
  library.Find(mixer.Pause, "Mix_Pause");
  library.Find(mixer.Resume, "Mix_Resume");
  library.Find(mixer.HaltChannel, "Mix_HaltChannel");
  library.Find(mixer.Playing, "Mix_Playing");
  mixer.failure = library.Failure();
  return mixer;
}

// Loaded by whichever thread opens the device first; a device exists only once it is loaded.
const MixerLibrary& Mixer() {
  static const MixerLibrary mixer = LoadMixer();
  return mixer;
}

int ToMixerVolume(float volume) {
  return volume > 0 ? static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME) : 0;
}

void RunCut(int /*channel*/, void* stream, int bytes, void* cut) {
  static_cast<HighFrequencyCut*>(cut)->Filter(
      {static_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)});
}

}  // namespace

// What opening the device gave, handed from the thread that opened it to the main thread.
struct SoundDevice::Opened {
  std::unique_ptr<SoundDevice> device;
  std::string failure;
};

// A thread that SDL starts, since SDL frees what it keeps for each thread, such as its last error, only for
// the threads that it started.
class SoundDevice::Opening {
 public:
  Opening() : thread_(SDL_CreateThread(Run, "sound device", this)) {}
  ~Opening() { Take(); }
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;

  bool IsStarted() const { return thread_ != nullptr; }
  bool IsDone() const { return isDone_; }
  // Waits for it.
  Opened Take() {
    if (thread_) SDL_WaitThread(std::exchange(thread_, nullptr), nullptr);
    return std::move(opened_);
  }

 private:
  static int Run(void* self) {
    auto& opening = *static_cast<Opening*>(self);
    opening.opened_ = OpenHere();
    opening.isDone_ = true;
    return 0;
  }

  SDL_Thread* thread_;
  Opened opened_;
  std::atomic<bool> isDone_ = false;
};

std::unique_ptr<SoundDevice::Opening>& SoundDevice::Pending() {
  // Never destroyed, like the device that it may hold.
  static auto* const pending = new std::unique_ptr<Opening>;
  return *pending;
}

void HighFrequencyCut::Restart(float gain) {
  wantedGain_ = gain;
  gain_ = gain;
  lows_ = {};
}

void HighFrequencyCut::Filter(std::span<std::int16_t> samples) {
  const float wanted = wantedGain_;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float& low = lows_[i % lows_.size()];
    low += kLowPassStep * (samples[i] - low);
    gain_ += kGainSlide * (wanted - gain_);
    samples[i] = static_cast<std::int16_t>(low + gain_ * (samples[i] - low));
  }
}

std::unique_ptr<SoundDevice>& SoundDevice::Current() {
  // Never destroyed, because voices may outlive any static.
  static auto* const device = new std::unique_ptr<SoundDevice>;
  if (Pending() && Pending()->IsDone()) {
    *device = TakeOpened(std::exchange(Pending(), nullptr)->Take());
    Voice::StartWaiting();
  }
  return *device;
}

SoundDevice::Opened SoundDevice::OpenHere() {
  const MixerLibrary& mixer = Mixer();
  if (!mixer.failure.empty()) return {nullptr, mixer.failure};
  if (mixer.OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    // SDL keeps its error for each thread, so it is read here.
    return {nullptr, SDL_GetError()};
  }
  mixer.AllocateChannels(kChannelCount);
  return {std::unique_ptr<SoundDevice>(new SoundDevice), ""};
}

std::unique_ptr<SoundDevice> SoundDevice::TakeOpened(Opened opened) {
  if (!opened.device) Log::Info("No sound: " + opened.failure);
  return std::move(opened.device);
}

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  if (Pending()) return TakeOpened(std::exchange(Pending(), nullptr)->Take());
  return TakeOpened(OpenHere());
}

void SoundDevice::OpenAhead() {
  if (Current() || Pending()) return;
  Pending() = std::make_unique<Opening>();
  // Without a thread of its own, it opens here.
  if (!Pending()->IsStarted()) {
    Pending().reset();
    if ((Current() = TakeOpened(OpenHere()))) Voice::StartWaiting();
  }
}

void SoundDevice::CancelOpening() { Pending().reset(); }

SoundDevice::~SoundDevice() {
  Mixer().HaltChannel(-1);
  samples_.clear();
  Mixer().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundDevice::PlayingCount() const { return Mixer().Playing(-1); }

unsigned SoundDevice::Start(const AudioClip& clip, bool loop, float volume, float highFrequencyGain) {
  static unsigned lastTicket = kNoTicket;
  const MixerLibrary& mixer = Mixer();
  Mix_Chunk* samples = Samples(clip);
  const int index = mixer.GroupAvailable(-1);
  if (!samples || index < 0) return kNoTicket;

  // The mixer drops a channel's effects when it ends, so nothing else is using the filter now.
  Channel& channel = channels_[index];
  channel.cut.Restart(highFrequencyGain);
  mixer.Volume(index, ToMixerVolume(volume));
  mixer.RegisterEffect(index, RunCut, nullptr, &channel.cut);
  mixer.PlayChannel(index, samples, loop ? -1 : 0);
  return channel.ticket = ++lastTicket;
}

void SoundDevice::Steer(unsigned ticket, float volume, float highFrequencyGain, bool paused) {
  const int index = ChannelOf(ticket);
  if (index < 0) return;
  const MixerLibrary& mixer = Mixer();
  mixer.Volume(index, ToMixerVolume(volume));
  channels_[index].cut.SetGain(highFrequencyGain);
  (paused ? mixer.Pause : mixer.Resume)(index);
}

void SoundDevice::Stop(unsigned ticket) {
  if (const int index = ChannelOf(ticket); index >= 0) Mixer().HaltChannel(index);
}

Mix_Chunk* SoundDevice::Samples(const AudioClip& clip) {
  const auto [entry, isNew] = samples_.try_emplace(clip.Path());
  if (isNew) {
    entry->second.reset(Mixer().LoadWAV(clip.Path().c_str()), Mixer().FreeChunk);
    if (!entry->second) Log::Error("Damaged sound: " + clip.Name());
  }
  return entry->second.get();
}

int SoundDevice::ChannelOf(unsigned ticket) const {
  const auto found = std::ranges::find(channels_, ticket, &Channel::ticket);
  return ticket == kNoTicket || found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

}  // namespace lumen
