#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class PlayTween;
class Tween;

// A speech balloon, or a row of the list of phrases.
class UIChat : public Component {
 public:
  // Without a tween it keeps the one that it has.
  UIChat& Init(const std::string& msg, const Ref<PlayTween>& tween = nullptr);

  // Plays the balloon's tween from its start: as it is, with a new text, or for some real seconds.
  void ShowChat();
  void ShowChat(const std::string& chat);
  void ShowChat(float time);
  void HideChat();

  // What a tap on a row of the list does: says the phrase on both phones.
  void ShowInGameChat();
  void ResetColor();

  Ref<Label> msgLbl;
  Ref<PlayTween> rootTween;  // Shows and hides the balloon, or the list of the row.
  Ref<Tween> fadeout;        // Optional.
  float defaultFadeoutTime = 2;

 private:
  RoutineHandle show;
};

}  // namespace lumen
