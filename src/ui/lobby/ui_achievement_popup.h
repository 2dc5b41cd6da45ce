#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class PlayTween;
class Sprite;
class UITweenProgress;

// The toast that tells of progress on an achievement. Newer news replaces what it shows.
class UIAchievementPopup : public Component {
 public:
  void ShowComplete(const std::string& iconName, const std::string& name, const std::string& title);
  void ShowProgress(const std::string& iconName, const std::string& name, const std::string& title,
                    float lastValue, float value, float max);
  void Close();

  Ref<PlayTween> tween;  // Brings it in and takes it out again.
  Ref<Sprite> icon, bg;
  int bgCompleteHeight = 0;
  int bgProgressHeight = 0;
  Ref<Label> nameLbl, titleLbl;
  Ref<UITweenProgress> progress;
  Ref<SceneObject> completeRoot;

 private:
  void Appear(const std::string& iconName, const std::string& name, const std::string& title,
              bool isComplete);

  RoutineHandle c_wait;
};

}  // namespace lumen
