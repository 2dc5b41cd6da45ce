/*
 * Fills one toast with the news of an achievement and plays its tween. Both kinds of news go
 * through Appear, which sets the size, icon and texts anew and restarts the tween, so a call may
 * come while the toast is still up. Progress news then also moves the bar.
 */
#include "ui/lobby/ui_achievement_popup.h"

#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "ui/optional_parts.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

constexpr float kBarDelay = 0.5f;
constexpr float kBarSeconds = 1;

}  // namespace

void UIAchievementPopup::ShowComplete(const std::string& iconName, const std::string& name,
                                      const std::string& title) {
  Appear(iconName, name, title, /*isComplete=*/true);
}

void UIAchievementPopup::ShowProgress(const std::string& iconName, const std::string& name,
                                      const std::string& title, float lastValue, float value, float max) {
  Appear(iconName, name, title, /*isComplete=*/false);
  // The bar stands at lastValue for half a second, then runs to value within one second: from 3 of
  // 10 to 5 of 10, for example.
  progress->SetDefaultValue(lastValue, max);
  // A wait left from earlier progress would drive this bar to the earlier value.
  c_wait.Stop();
  c_wait =
      MonoExtentions::Wait(this, kBarDelay, [=, this] { progress->UpdateValue(value, max, kBarSeconds); });
}

void UIAchievementPopup::Appear(const std::string& iconName, const std::string& name,
                                const std::string& title, bool isComplete) {
  bg->SetSize({bg->Width(), static_cast<float>(isComplete ? bgCompleteHeight : bgProgressHeight)});
  icon->SetSpriteName(iconName);
  nameLbl->SetText(name);
  titleLbl->SetText(title);
  // Hiding the bar stops it, should it still be moving for the news before.
  Deactivate(progress);
  Activate(progress, !isComplete);
  completeRoot->SetActive(isComplete);
  object().SetActive(true);
  tween->Restart();
  tween->PlayForward();
}

void UIAchievementPopup::Close() { object().SetActive(false); }

}  // namespace lumen
