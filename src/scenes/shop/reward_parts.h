#pragma once

#include "scenes/game_scene.h"

namespace lumen {

class Particles;
class UICueSmallDetails;
struct MinigameCounters;

// What several of the screens of boxes, gifts and minigames are made of.
namespace reward_parts {

theme::PageParts MinigamePage(const GameScene& scene, const std::string& name, UIState state);
// The way back and the tabs that lead to the other two minigames, in the header's place.
void AddMinigameTabs(const GameScene& scene, const theme::PageParts& page, UIState state,
                     MinigameCounters& counters);
// A balance in the page's top right corner, for pages without the header. `icon` is "coin" or "cash".
void AddBalance(const GameScene& scene, const theme::PageParts& page, const std::string& icon);

// A count on a red dot, which is hidden with the label.
Label& CountBadge(theme::Parent parent, const Place& place = TopRight(-8, -10, 28, 28));
// Rays that turn slowly behind a prize.
Sprite& Rays(theme::Parent parent, const Place& place);
// A fountain of one sprite, each time its object is shown.
Particles& Fountain(theme::Parent parent, const std::string& name, const Place& place,
                    const std::string& sprite);
// A small cue card for a wrapped list; two fit into 704.
UICueSmallDetails& CueTile(SceneObject& parent);

// Adds a tween of the widget to a group, and leaves it at its start.
template <class Kind, class Value>
Kind& Animate(PlayTween& group, const Widget& widget, Value from, Value to, float seconds, float delay = 0,
              Curve curve = curves::Smooth) {
  Kind& tween = widget.object().Add<Kind>();
  if constexpr (std::is_same_v<Kind, TweenPosition>) tween.relative = true;
  tween.from = from;
  tween.to = to;
  tween.duration = seconds;
  tween.delay = delay;
  tween.curve = std::move(curve);
  tween.Sample(0);
  group.tweens.emplace_back(tween);
  return tween;
}

}  // namespace reward_parts

}  // namespace lumen
