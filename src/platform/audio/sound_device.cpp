#include "platform/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 512;
constexpr float kLowPassStep = 0.11f;   // about 800 Hz
constexpr float kGainSlide = 0.00005f;  // a change takes about a quarter of a second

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

std::future<SoundDevice::Opened>& SoundDevice::Opening() {
  static std::future<Opened> opening;
  return opening;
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
  std::future<Opened>& opening = Opening();
  if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    *device = TakeOpened(opening.get());
    Voice::StartWaiting();
  }
  return *device;
}

SoundDevice::Opened SoundDevice::OpenHere() {
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    // SDL keeps its error for each thread, so it is read here.
    return {nullptr, SDL_GetError()};
  }
  Mix_AllocateChannels(kChannelCount);
  return {std::unique_ptr<SoundDevice>(new SoundDevice), ""};
}

std::unique_ptr<SoundDevice> SoundDevice::TakeOpened(Opened opened) {
  if (!opened.device) Log::Info("No sound: " + opened.failure);
  return std::move(opened.device);
}

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  if (Opening().valid()) return TakeOpened(Opening().get());
  return TakeOpened(OpenHere());
}

void SoundDevice::OpenAhead() {
  if (!Current() && !Opening().valid()) Opening() = std::async(std::launch::async, OpenHere);
}

void SoundDevice::CancelOpening() {
  if (Opening().valid()) Opening().get();
}

SoundDevice::~SoundDevice() {
  Mix_HaltChannel(-1);
  samples_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundDevice::PlayingCount() const { return Mix_Playing(-1); }

unsigned SoundDevice::Start(const AudioClip& clip, bool loop, float volume, float highFrequencyGain) {
  static unsigned lastTicket = kNoTicket;
  Mix_Chunk* samples = Samples(clip);
  const int index = Mix_GroupAvailable(-1);
  if (!samples || index < 0) return kNoTicket;

  // The mixer drops a channel's effects when it ends, so nothing else is using the filter now.
  Channel& channel = channels_[index];
  channel.cut.Restart(highFrequencyGain);
  Mix_Volume(index, ToMixerVolume(volume));
  Mix_RegisterEffect(index, RunCut, nullptr, &channel.cut);
  Mix_PlayChannel(index, samples, loop ? -1 : 0);
  return channel.ticket = ++lastTicket;
}

void SoundDevice::Steer(unsigned ticket, float volume, float highFrequencyGain, bool paused) {
  const int index = ChannelOf(ticket);
  if (index < 0) return;
  Mix_Volume(index, ToMixerVolume(volume));
  channels_[index].cut.SetGain(highFrequencyGain);
  (paused ? Mix_Pause : Mix_Resume)(index);
}

void SoundDevice::Stop(unsigned ticket) {
  if (const int index = ChannelOf(ticket); index >= 0) Mix_HaltChannel(index);
}

Mix_Chunk* SoundDevice::Samples(const AudioClip& clip) {
  const auto [entry, isNew] = samples_.try_emplace(clip.Path());
  if (isNew) {
    entry->second.reset(Mix_LoadWAV(clip.Path().c_str()), Mix_FreeChunk);
    if (!entry->second) Log::Error("Damaged sound: " + clip.Name());
  }
  return entry->second.get();
}

int SoundDevice::ChannelOf(unsigned ticket) const {
  const auto found = std::ranges::find(channels_, ticket, &Channel::ticket);
  return ticket == kNoTicket || found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

}  // namespace lumen
