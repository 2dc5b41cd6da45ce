/*
 * Forwards opening and closing to the one shared sound device, and keeps the pause flag apart from
 * it.
 */
#include "platform/audio/audio.h"

#include "platform/audio/sound_device.h"
#include "platform/audio/voice.h"

namespace lumen {
namespace {

bool outputPaused = false;

}  // namespace

bool Audio::OpenDevice() {
  std::unique_ptr<SoundDevice>& device = SoundDevice::Current();
  // Waiting voices are started only by the call that opens the device; with one already open, this
  // just returns true.
  if (!device && (device = SoundDevice::Open())) Voice::StartWaiting();
  return device != nullptr;
}

void Audio::OpenDeviceAhead() { SoundDevice::OpenAhead(); }

void Audio::CloseDevice() {
  SoundDevice::CancelOpening();
  SoundDevice::Current().reset();
}

void Audio::SetPaused(bool paused) { outputPaused = paused; }

bool Audio::IsPaused() { return outputPaused; }

Event<const AudioClip&, float>& Audio::OnClipStarted() {
  static Event<const AudioClip&, float> event;
  return event;
}

}  // namespace lumen
