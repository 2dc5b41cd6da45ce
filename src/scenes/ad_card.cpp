/*
 * Builds a full-screen card that counts down five seconds and reports once whether it was watched
 * to the end. A component on the card's root advances the time each frame; running out, the escape
 * key and the cross all lead to the same Close, which removes the card and then calls back.
 */
#include "scenes/ad_card.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "scenes/theme.h"

namespace lumen {
namespace {

constexpr float kAdSeconds = 5;
constexpr float kAboveTheGame = 1000;

// Runs the card, and takes it away with the widget tree that it stands on.
class AdCountdown : public Component {
 public:
  void Close(bool watched) {
    // The first close wins: if time runs out in the frame in which escape goes down, the second
    // call finds no callback and does nothing.
    if (!onClosed) return;
    object().Destroy();
    std::exchange(onClosed, nullptr)(watched);
  }

  Ref<Label> seconds;
  Ref<ProgressBar> bar;
  std::function<void(bool watched)> onClosed;

 protected:
  void OnFrame() override {
    // Capped at exactly the full time, which is what makes the equality test below reliable.
    elapsed_ = std::min(elapsed_ + Time::RealDelta(), kAdSeconds);
    // Rounded up, so 4.2 seconds left show as 5 and 0 appears only at the end.
    seconds->SetText(std::to_string(static_cast<int>(std::ceil(kAdSeconds - elapsed_))));
    bar->SetValue(elapsed_ / kAdSeconds);
    if (elapsed_ == kAdSeconds) Close(true);
    if (Input::KeyWentDown(Key::escape)) Close(false);
  }

 private:
  float elapsed_ = 0;
};

void BuildAdCard(std::function<void(bool watched)> onClosed) {
  WidgetRoot& root = theme::Root("AdCard", kAboveTheGame);
  AdCountdown& countdown = root.object().Add<AdCountdown>();
  countdown.onClosed = std::move(onClosed);

  theme::Night(root);
  Box& card = theme::Card(root, "Card", Center(640, 400));
  theme::Caption(card, "Title", Top(0, 24, 480, 48), {.en = "Advertisement", .fa = "تبلیغ"}, theme::kTitle);
  countdown.seconds = theme::Value(card, "Seconds", Top(0, 104, 240, 144), theme::kMoney.Sized(112));
  countdown.bar = theme::Bar(card, "Progress", Bottom(0, 104, 480, 16), theme::kGold);
  theme::Caption(
      card, "Hint", Bottom(0, 40, 560, 32),
      {.en = "Watch to the end to earn your reward.", .fa = "برای دریافت جایزه تا پایان تماشا کنید."});
  theme::CloseButton(card, theme::Call(countdown, &AdCountdown::Close, false));
}

}  // namespace

void ShowAdCard(std::function<void(bool watched)> onClosed) {
  Scene::Build([&] { BuildAdCard(std::move(onClosed)); });
}

}  // namespace lumen
