#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "session/option.h"

namespace lumen {

// Shows either the English or the Persian set of the fixed labels. Every language but Persian shows English.
class Localizer : public Component {
 public:
  // Made on first use.
  static Ref<Localizer> Instance();

  // Also sets the player's language option, and stores the options when `save` is set.
  void ChangeLaguege(Languege lan, bool save);
  void ChangeToEnglish() { ChangeLaguege(Languege::eng, true); }
  void ChangeToFarsi() { ChangeLaguege(Languege::fa, true); }

  // Adds the two objects of one fixed text to the sets, and shows the one of the present language.
  void AddLabels(SceneObject& english, SceneObject& persian);

  static inline Ref<Localizer> mInstance;
  Languege languege = Languege::eng;
  Event<Languege> OnChange;
  std::vector<Ref<SceneObject>> engLabels;
  std::vector<Ref<SceneObject>> faLabels;

 protected:
  void OnCreate() override { mInstance = this; }
};

}  // namespace lumen
