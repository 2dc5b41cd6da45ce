#pragma once

#include "platform/core/event.h"

namespace lumen {

class AudioClip;

// The sound output as a whole. Until the device is open, or when there is none, sources keep time silently.
class Audio {
 public:
  // False, with a log line, when the machine has no sound.
  static bool OpenDevice();
  // Opens the device on a thread of its own, for a game that has better things to do first. Sounds that begin
  // before it is open start on it once it is.
  static void OpenDeviceAhead();
  static void CloseDevice();

  // Holds every sound where it is. One-shots asked for meanwhile are dropped rather than saved up.
  static void SetPaused(bool paused);
  static bool IsPaused();

  // Raised with the clip and its volume whenever a source starts one, heard or not.
  static Event<const AudioClip&, float>& OnClipStarted();
};

}  // namespace lumen
