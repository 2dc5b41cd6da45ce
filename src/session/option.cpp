/*
 * Keeps the player's settings as one JSON text in the preferences and applies them to the device.
 * A single field table serves both reading and writing, so Load and Save agree on the key names.
 * SetOptions loads first and then passes the values on to window, audio and localizer.
 */
#include "session/option.h"

#include "config/config.h"
#include "device/audio_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/host/preferences.h"
#include "platform/host/window.h"
#include "session/game_manager.h"
#include "ui/text/localizer.h"

namespace lumen {
namespace {

constexpr char kStoredKey[] = "settings";
constexpr float kFallbackSensitivity = 0.3f;

const FieldTable<Option>& OptionFields() {
  static const FieldTable<Option> fields{
      {"tapToAim", &Option::tapToAim},
      {"draggingCamera", &Option::draggingCamera},
      {"screenAlwaysOn", &Option::screenAlwaysOn},
      {"disableIngameChats", &Option::disableIngameChats},
      {"ruler", &Option::ruler},
      {"sound", &Option::sound},
      {"music", &Option::music},
      {"vibration", &Option::vibration},
      {"visualEffects", &Option::visualEffects},
      {"cueSensitivity", &Option::cueSensitivity},
      {"languege", &Option::languege},
      {"IsFarsi", &Option::IsFarsi},
      {"_cueSensitivity", &Option::_cueSensitivity},
  };
  return fields;
}

}  // namespace

// The first launch writes the current values out and reads nothing.
void Option::Load() {
  if (GameManager::IsFirstLaunch()) return Save();

  // Reading goes into a fresh Option, so a text that fails halfway leaves no mix of old and new
  // values.
  Option stored;
  try {
    OptionFields().Read(ParseJson(Preferences::GetText(kStoredKey, "{}")), stored);
  } catch (const JsonError& failure) {
    Log::Warning("The stored options are unreadable: {}", failure.what());
    stored = Option();
  }
  *this = stored;
  // A stored false does not survive loading.
  screenAlwaysOn = true;
}

void Option::Save() const {
  // Enums are written as numbers, so reordering their names changes what stored settings mean.
  Preferences::SetText(kStoredKey, IndentedJson(OptionFields().Write(*this, EnumStyle::numbers)));
}

// There is no multi-touch to turn off: the input has one pointer.
void Option::SetOptions() {
  Load();
  if (screenAlwaysOn) Window::KeepScreenOn();
  Audio::SetPaused(!sound);
  AudioManager::instance->musicPlayer->SetEnabled(music);
  Localizer::Instance()->ChangeLaguege(languege, false);
}

float Option::_cueSensitivity() const {
  const Config& config = GameManager::Config();
  switch (cueSensitivity) {
    case CueSensitivity::slow:
      return config.cueSensSlow.AsFloat();
    case CueSensitivity::normal:
      return config.cueSensNormal.AsFloat();
    case CueSensitivity::fast:
      return config.cueSensFast.AsFloat();
  }
  // Reached only when cueSensitivity holds a number outside the three named values.
  return kFallbackSensitivity;
}

}  // namespace lumen
