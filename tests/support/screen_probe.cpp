/*
 * Finds objects by name or by the text a player reads, and works out where a finger must go to
 * reach them. A target's matches come from the shown part of the scene tree, are narrowed to those
 * nearest a landmark, and may be cut to one index. FindReach turns them into a tap point, or else
 * into a drag and an obstacle. A point counts only when the hit test there returns the very area
 * that was meant. Nothing is kept between calls, so an answer holds for the screen as it was at
 * that moment.
 */
#include "support/screen_probe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"
#include "platform/scene/scene.h"
#include "platform/widgets/hit_area.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_root.h"
#include "scenes/theme.h"
#include "ui/text/fa.h"

namespace lumen::test {
namespace {

using Objects = std::vector<SceneObject*>;

// The share of a scroll view that one drag covers, and the least distance that is worth a drag, in pixels.
constexpr float kLongestScroll = 0.45f;
constexpr float kShortestScroll = 20;

// A text as the player reads it. Shaped Persian runs backwards, so its lines join from the bottom up.
class SoughtText {
 public:
  explicit SoughtText(const std::string& text) : plain_(ReplaceAll(text, "\n", " ")) {
    const bool isPersian = std::ranges::any_of(DecodeUtf8(plain_), Fa::isFarsi);
    // The theme reorders punctuation before shaping; texts set by game code are shaped as they stand.
    if (isPersian) shapings_ = {Fa::faConvert(plain_), Fa::faConvert(theme::Persian(plain_))};
  }

  bool IsWholeOf(const Label& label) const {
    return Test(label,
                [](std::string_view shown, std::string_view sought) { return Trim(shown) == Trim(sought); });
  }
  bool IsPartOf(const Label& label) const {
    return Test(label, [](std::string_view shown, std::string_view sought) {
      return shown.find(Trim(sought)) != std::string_view::npos;
    });
  }

 private:
  // Compares both the text as it was set and the text as it was processed, with its lines joined
  // by spaces, so a wrapped caption still matches a sought text written on one line.
  bool Test(const Label& label, bool (*matches)(std::string_view, std::string_view)) const {
    std::vector<std::string> lines = Split(label.ProcessedText(), '\n');
    // Unshaped Persian is unreadable on the screen, so it does not count.
    if (shapings_.empty()) return matches(label.Text(), plain_) || matches(Join(lines, " "), plain_);
    std::ranges::reverse(lines);
    return std::ranges::any_of(shapings_, [&](const std::string& shaped) {
      return matches(label.Text(), shaped) || matches(Join(lines, " "), shaped);
    });
  }

  std::string plain_;
  std::vector<std::string> shapings_;
};

// An inactive object hides its whole subtree. Parents are listed before their children, an order
// that the folding of captions in MatchesOf relies on.
void CollectShown(const Objects& objects, Objects& shown) {
  for (SceneObject* object : objects) {
    if (!object->IsActive() || object->IsBeingDestroyed()) continue;
    shown.push_back(object);
    CollectShown(object->Children(), shown);
  }
}

// Shown means active and not being destroyed; such an object may still be covered, faded or
// scrolled out of view.
Objects ShownObjects() {
  Objects shown;
  CollectShown(Scene::Roots(), shown);
  return shown;
}

bool Reads(const SceneObject& object, const SoughtText& text) {
  const Label* label = object.Get<Label>();
  return label && label->IsEnabled() && text.IsWholeOf(*label);
}

// The names must occur in order but need not be direct parents, and the copy is used up on the
// way. For {"A", "B"} an object under A/X/B passes: B is removed, X is skipped, A is removed. An
// empty list always passes.
bool HasAncestors(const SceneObject& object, std::vector<std::string> names) {
  for (const SceneObject* above = object.Parent(); above && !names.empty(); above = above->Parent()) {
    if (above->name == names.back()) names.pop_back();
  }
  return names.empty();
}

Objects MatchesOf(const std::string& what) {
  std::vector<std::string> ancestors = Split(what, '/');
  const std::string last = ancestors.back();
  ancestors.pop_back();
  const SoughtText wholeText(what);
  const SoughtText lastText(last);

  Objects shown = ShownObjects();
  std::erase_if(shown, [&](const SceneObject* object) {
    // A slash may belong to the text itself. "3/5" would otherwise only mean a "5" inside an
    // object named "3".
    if (!ancestors.empty() && Reads(*object, wholeText)) return false;
    return !HasAncestors(*object, ancestors) || !(object->name == last || Reads(*object, lastText));
  });
  // A button called "Play" and its caption "Play" are one thing.
  Objects outermost;
  for (SceneObject* object : shown) {
    // Comparing with the last kept object is enough for a caption that directly follows its button
    // in the list.
    const bool isCaption = !outermost.empty() && object->Get<Label>() && outermost.back()->Get<HitArea>() &&
                           object->IsWithin(*outermost.back());
    if (!isCaption) outermost.push_back(object);
  }
  return outermost;
}

// The matches under the lowest ancestor of the landmark that has any.
Objects Nearest(const Objects& matches, Objects landmarks) {
  // Every landmark climbs one level per round, so a match in the same row wins over one elsewhere
  // in the same panel. Landmarks that pass the root are dropped, and without any landmark there is
  // no match.
  while (!landmarks.empty()) {
    Objects near = matches;
    std::erase_if(near, [&](const SceneObject* match) {
      return std::ranges::none_of(landmarks,
                                  [&](const SceneObject* landmark) { return match->IsWithin(*landmark); });
    });
    if (!near.empty()) return near;
    for (SceneObject*& landmark : landmarks) landmark = landmark->Parent();
    std::erase(landmarks, nullptr);
  }
  return {};
}

// The area that a tap on the object is meant for: its own, else the first inside it, else the one around it.
HitArea* AreaOf(const SceneObject& object) {
  HitArea* inside = object.GetInChildren<HitArea>();
  return inside ? inside : object.GetInParents<HitArea>();
}

bool Reacts(const SceneObject* object) {
  const HitArea* area = AreaOf(*object);
  return area &&
         (area->object().Get<PointerListener>() || !area->onClick.IsEmpty() || !area->onPress.IsEmpty());
}

// The centre comes first, and ObstacleOf relies on that. The other points find an uncovered spot
// when something lies over the middle: an area from x = 100 with width 200 is tried at x = 200,
// 150, 250 and 110, each at three heights.
std::vector<Vector2> PointsToTry(const HitArea& area) {
  const Widget* widget = area.object().Get<Widget>();
  if (!widget) return {};
  const Vector2 screen = Widgets::CanvasSize() * Widgets::PixelsPerUnit();
  const Rect rect = widget->coversScreen ? Rect{0, 0, screen.x, screen.y} : widget->ScreenRect();
  std::vector<Vector2> points;
  for (const float x : {0.5f, 0.25f, 0.75f, 0.05f}) {
    for (const float y : {0.5f, 0.25f, 0.75f})
      points.push_back({rect.x + x * rect.width, rect.y + y * rect.height});
  }
  return points;
}

std::optional<Vector2> PointOn(const HitArea& area) {
  for (const Vector2 point : PointsToTry(area)) {
    if (Widgets::HitTest(point) == &area) return point;
  }
  return std::nullopt;
}

std::vector<Vector2> DragTowards(const SceneObject& object) {
  const ScrollView* view = object.GetInParents<ScrollView>();
  if (!view || !view->content) return {};
  const Rect frame = view->object().Get<Widget>()->ScreenRect();
  const Ref<HitArea> grip = Widgets::HitTest(frame.Center());
  // The drag has to start on something inside the view; otherwise it would move whatever lies over
  // its centre.
  if (!grip || !grip->object().IsWithin(view->object())) return {};

  const Vector2 wanted =
      (view->PositionCentering(object) - view->content->Position()) * Widgets::PixelsPerUnit();
  // At 45 per cent of the frame, a drag from the centre ends inside it. In a frame 400 pixels high
  // a target 500 pixels away gets a drag of 180, so a long way needs several calls.
  const Vector2 limit = frame.Size() * kLongestScroll;
  const Vector2 move{std::clamp(wanted.x, -limit.x, limit.x), std::clamp(wanted.y, -limit.y, limit.y)};
  // Without a least distance, a view that is already as good as centred would keep asking for tiny
  // drags.
  if (std::hypot(move.x, move.y) < kShortestScroll) return {};
  return {frame.Center(), frame.Center() + move};
}

std::string ObstacleOf(const SceneObject& object) {
  const HitArea* area = AreaOf(object);
  // The order matters: front() below needs a list that is not empty, and a disabled area is
  // reported as such before the hit test looks for a cover.
  if (!area || PointsToTry(*area).empty()) return object.Path() + " takes no taps";
  if (!area->IsEnabled()) return area->object().Path() + " is disabled";
  const Ref<HitArea> cover = Widgets::HitTest(PointsToTry(*area).front());
  return area->object().Path() +
         (cover ? " is covered by " + cover->object().Path() : " is faded or out of view");
}

}  // namespace

void to_json(Json& json, const Target& target) {
  // Fields travel by position, so reading and writing must keep the same order.
  json = Json::array({target.what, target.near, target.index});
}

void from_json(const Json& json, Target& target) {
  json.at(0).get_to(target.what);
  json.at(1).get_to(target.near);
  json.at(2).get_to(target.index);
}

void to_json(Json& json, const Reach& reach) {
  json = Json::array({reach.point, reach.scrollDrag, reach.obstacle});
}

void from_json(const Json& json, Reach& reach) {
  json.at(0).get_to(reach.point);
  json.at(1).get_to(reach.scrollDrag);
  json.at(2).get_to(reach.obstacle);
}

Objects FindMatches(const Target& target) {
  Objects matches = MatchesOf(target.what);
  if (!target.near.empty()) matches = Nearest(matches, MatchesOf(target.near));
  // A negative index keeps every match. Otherwise it counts from 0 among those left after the
  // landmark, and one past the end gives nothing.
  if (target.index < 0) return matches;
  return target.index < std::ssize(matches) ? Objects{matches[target.index]} : Objects{};
}

Reach FindReach(const Target& target) {
  Objects matches = FindMatches(target);
  if (matches.empty()) return {.obstacle = "nothing shown has that name or text"};
  // A title that says the same as a button is not what is meant.
  if (std::ranges::any_of(matches, Reacts)) std::erase_if(matches, std::not_fn(Reacts));

  // The first match that can be tapped wins, even if an earlier one is covered. When none can, the
  // drag and the obstacle describe the first match alone.
  for (const SceneObject* match : matches) {
    const HitArea* area = AreaOf(*match);
    if (const auto point = area ? PointOn(*area) : std::nullopt) return {.point = point};
  }
  return {.scrollDrag = DragTowards(*matches.front()), .obstacle = ObstacleOf(*matches.front())};
}

std::vector<std::string> VisibleTexts(const std::optional<Target>& within) {
  const Objects frames = within ? FindMatches(*within) : Objects{};
  std::vector<std::string> texts;
  for (const auto& [label, rect] : Widgets::VisibleLabels()) {
    // A frame that was asked for but not found yields no texts, rather than those of the whole
    // screen.
    if (within && (frames.empty() || !label->object().IsWithin(*frames.front()))) continue;
    if (!label->Text().empty()) texts.push_back(ReplaceAll(label->ProcessedText(), "\n", " "));
  }
  return texts;
}

bool IsTextVisible(const std::string& text) {
  const SoughtText sought(text);
  return std::ranges::any_of(Widgets::VisibleLabels(),
                             [&](const auto& shown) { return sought.IsPartOf(*shown.item); });
}

bool IsNameShown(const std::string& path) {
  std::vector<std::string> ancestors = Split(path, '/');
  const std::string name = ancestors.back();
  ancestors.pop_back();
  return std::ranges::any_of(ShownObjects(), [&](const SceneObject* object) {
    return object->name == name && HasAncestors(*object, ancestors);
  });
}

}  // namespace lumen::test
