#pragma once

// The pieces that the screens of a match share.

#include "scenes/theme.h"

namespace lumen {

class UIChat;
class UIIPlayer;

// The local player is always on the left.
enum class Side { left, right };

// -1 on the left, 1 on the right.
constexpr float SignOf(Side side) { return side == Side::left ? -1 : 1; }

// Puts the play-tweens of its object back at their start whenever the object comes into view.
class RewindWhenShown : public Component {
 protected:
  void OnEnable() override;
};

// Forward fades the widget in, holds it, and fades it out again.
PlayTween& Flash(Widget& widget, float seconds);

// A speech balloon whose tail points from its middle to `tail`, with y down. It has no tween yet.
struct BalloonParts {
  Widget& root;
  UIChat& chat;
};
BalloonParts Balloon(theme::Parent parent, const std::string& name, const Place& place, Vector2 tail,
                     float fontSize = 22);

// The picture of the ball with that number.
std::string BallSprite(int number);
// A dark round hollow for a row of balls, and the empty sprite that lies in it.
Sprite& BallSocket(theme::Parent row, float diameter);

// Fills its parent, with the portrait at the end that faces the other player.
UIIPlayer& BuildPlayerPanel(theme::Parent parent, const std::string& name, Side side);

}  // namespace lumen
