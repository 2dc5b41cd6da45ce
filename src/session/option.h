#pragma once

#include "platform/core/enum_names.h"

namespace lumen {

// The game's texts exist in English and Persian.
NAMED_ENUM(Languege, eng, fa, fr, ge, lat, ar);

NAMED_ENUM(CueSensitivity, slow, normal, fast);

// The player's settings, stored in the clear on this device only. Also `GameManager::Option`.
struct Option {
  using CueSensitivity = lumen::CueSensitivity;

  // Keeps the defaults where the stored text is missing or unreadable.
  void Load();
  void Save() const;
  // Loads the options and applies them to the screen, the sound and the language.
  void SetOptions();

  bool IsFarsi() const { return languege == Languege::fa; }
  // The catalogue's aiming factor for `cueSensitivity`.
  float _cueSensitivity() const;

  bool tapToAim = true;
  bool draggingCamera = true;
  bool screenAlwaysOn = true;
  bool disableIngameChats = false;
  bool ruler = false;
  bool sound = true;
  bool music = false;
  bool vibration = true;
  bool visualEffects = true;
  CueSensitivity cueSensitivity = CueSensitivity::normal;
  Languege languege = Languege::eng;
};

}  // namespace lumen
