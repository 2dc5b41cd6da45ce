/*
 * Builds small pieces for the match screens: a rewind for play-tweens, a fade that comes and goes
 * by itself, a speech balloon, and the sockets and sprite names of the balls.
 */
#include "scenes/match/match_parts.h"

#include <algorithm>

#include "social/ui_chat.h"

namespace lumen {

void RewindWhenShown::OnEnable() {
  for (PlayTween* tween : object().GetAll<PlayTween>()) tween->Restart();
}

PlayTween& Flash(Widget& widget, float seconds) {
  PlayTween& tween = theme::FadeIn(widget, seconds);
  // With `seconds` at ten times kMoveSeconds, `fade` is 0.1: t = 0.05 gives 0.5, t from 0.1 to 0.9
  // gives 1, and t = 1 is back at 0.
  tween.tweens.back()->curve = [fade = theme::kMoveSeconds / seconds](float t) {
    return std::min(std::min(t, 1 - t) / fade, 1.f);
  };
  return tween;
}

BalloonParts Balloon(theme::Parent parent, const std::string& name, const Place& place, Vector2 tail,
                     float fontSize) {
  Widget& root = theme::Frame(parent, name, place);
  Box& body = theme::Patch(root, "Body", Fill(), theme::kTextColor, theme::kButtonRadius);
  body.style.shadow = Color::kBlack.WithAlpha(0.4f);
  body.style.shadowBlur = 12;
  body.style.shadowOffset = {0, -4};
  theme::Patch(root, "Tail", Center(tail.x, tail.y, 14, 14), theme::kTextColor, 2)
      .transform()
      .SetLocalEulerAngles({0, 0, 45});
  UIChat& chat = root.object().Add<UIChat>();
  chat.msgLbl = theme::Value(root, "Text", Fill(12, 2, 12, 2),
                             theme::kHeading.Sized(fontSize).Colored(theme::kWellColor));
  return {root, chat};
}

// The number always has two digits in the name: 8 gives ball_08 and 15 gives ball_15.
std::string BallSprite(int number) { return (number < 10 ? "ball_0" : "ball_") + std::to_string(number); }

Sprite& BallSocket(theme::Parent row, float diameter) {
  Box& socket = theme::Well(row, "Socket", Center(diameter, diameter), diameter / 2);
  return theme::Icon(socket, "Ball", Fill());
}

}  // namespace lumen
