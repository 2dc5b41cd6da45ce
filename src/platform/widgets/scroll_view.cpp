/*
 * Moves a content object inside a view and brings it back to the range where its ends meet the
 * view's edges. In each frame a drag comes first, then a spring, then the wheel together with
 * coasting. A new drag, wheel turn, spring or jump halts the motion before it. The range is
 * measured from the content each time it is needed. CenterOnChild listens for the end of a drag or
 * wheel turn and springs the view to a child.
 */
#include "platform/widgets/scroll_view.h"

#include "platform/scene/time.h"
#include "platform/widgets/grid.h"

namespace lumen {
namespace {

// Rates are per second, distances in canvas units.
constexpr float kFriction = 4;
constexpr float kOverscrollFriction = 30;
constexpr float kSpringBackRate = 14;
constexpr float kWheelRate = 20;
constexpr float kVelocitySmoothing = 25;
constexpr float kPullResistance = 0.4f;
constexpr float kWheelStep = 96;
constexpr float kSlowestSpeed = 8;
constexpr float kCloseEnough = 0.25f;

// The share of a distance that is covered in one frame; the same path at any frame rate.
float Share(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

// The step towards a goal that lies `remaining` away.
Vector2 Approach(Vector2 remaining, float rate, float seconds) {
  // Taking the whole rest at the end lets callers test for arrival with ==; shares alone would
  // only creep closer.
  return remaining.Length() < kCloseEnough ? remaining : remaining * Share(rate, seconds);
}

// What the children take up, in the object's own space. A grid's own widget is only its frame.
std::optional<Rect> ContentBounds(const SceneObject& object) {
  if (auto* grid = object.Get<Grid>()) {
    grid->Refresh();
    if (!grid->skipsInactive) return grid->Extent();
  }
  std::optional<Rect> bounds;
  for (const SceneObject* child : object.Children()) {
    // A child being destroyed may still be listed beside its replacement, and would stretch the
    // bounds.
    if (!child->IsActive() || child->IsBeingDestroyed()) continue;
    const auto* widget = child->Get<Widget>();
    const auto own = widget && !child->Get<Grid>() ? widget->LocalRect() : ContentBounds(*child);
    if (!own) continue;
    // Without the child's scale, so that a pressed row or one scaled by its distance does not move the ends.
    const Rect placed = own->Moved(child->transform().LocalPosition().XY());
    bounds = bounds ? bounds->Union(placed) : placed;
  }
  return bounds;
}

// The lowest and highest position along one axis.
std::pair<float, float> Limits(float viewSize, float contentMin, float contentSize, float pivot) {
  // The position at which the content's low end meets the view's low edge. For a view of 100 and
  // content from -150 with size 300 it is 100, the slack is -200, and the limits are -100 and 100.
  const float flush = -viewSize / 2 - contentMin;
  const float slack = viewSize - contentSize;
  // Content that fits has a single resting place, chosen by the pivot: 0 puts it at the low edge,
  // 0.5 in the middle, 1 at the high edge.
  if (slack >= 0) return {flush + slack * pivot, flush + slack * pivot};
  return {flush + slack, flush};
}

}  // namespace

ScrollView::Range ScrollView::RestingRange() const {
  // Both ends start at the present position, so an axis that does not scroll stays where it is.
  Range range{content->Position(), content->Position()};
  const std::optional<Rect> bounds = ContentBounds(content->object());
  if (!bounds) return {};
  const Rect padded = Rect::Around(bounds->Center(), bounds->Size() + padding * 2);
  const Vector2 view = ViewSize();
  if (horizontal) std::tie(range.min.x, range.max.x) = Limits(view.x, padded.x, padded.width, contentPivot.x);
  if (vertical) std::tie(range.min.y, range.max.y) = Limits(view.y, padded.y, padded.height, contentPivot.y);
  return range;
}

Vector2 ScrollView::ViewSize() const { return object().GetInParents<Widget>()->Size(); }

// Springing back or to a child over the next frames would show the content where it stood at the old size.
void ScrollView::FollowViewSize() {
  // The finger keeps hold of the content; coasting brings it back into range after the drag.
  if (dragging_) return;
  const CenterOnChild* snap = content->object().Get<CenterOnChild>();
  if (snap && snap->IsEnabled() && snap->Centered()) return MoveTo(PositionCentering(*snap->Centered()));
  // An old goal could lie outside the new range and carry the content past its end.
  if (springTarget_) springTarget_ = Constrained(*springTarget_);
  content->SetPosition(Constrained(content->Position()));
}

Vector2 ScrollView::Constrained(Vector2 position) const {
  const Range range = RestingRange();
  return {Clamp(position.x, range.min.x, range.max.x), Clamp(position.y, range.min.y, range.max.y)};
}

Vector2 ScrollView::AlongAxes(Vector2 move) const { return {horizontal ? move.x : 0, vertical ? move.y : 0}; }

void ScrollView::ResetPosition() {
  const Range range = RestingRange();
  // The highest x shows the left end and, as y points up, the lowest y shows the top.
  MoveTo({range.max.x, range.min.y});
}

void ScrollView::RestrictWithinBounds() { content->SetPosition(Constrained(content->Position())); }

Vector2 ScrollView::ConstrainOffset() const { return Constrained(content->Position()) - content->Position(); }

Vector2 ScrollView::PositionCentering(const SceneObject& item) const {
  if (auto* grid = item.GetInParents<Grid>()) grid->Refresh();
  Vector2 inContent;
  // Carries the item's origin up through each parent's space, stopping below the content, whose
  // own position is the result sought.
  for (const SceneObject* step = &item; step && step != &content->object(); step = step->Parent()) {
    inContent = LocalPlane(*step).Apply(inContent);
  }
  // An item at x = 120 needs the content at -120. Near an end the clamp wins, and the item stays
  // off centre.
  return Constrained(-inContent);
}

void ScrollView::MoveTo(Vector2 position) {
  Halt();
  content->SetPosition(position);
}

void ScrollView::SpringTo(Vector2 position, float strength) {
  Halt();
  springTarget_ = position;
  springStrength_ = strength;
}

// Where friction would bring the content to rest: at 400 units per second and a friction of 4, it
// is 100 units further on.
Vector2 ScrollView::CoastingTarget() const { return content->Position() + velocity_ / kFriction; }

void ScrollView::BeginDrag() {
  Halt();
  dragging_ = true;
}

void ScrollView::Drag(Vector2 delta) {
  if (!dragging_) return;
  // Collects the finger's full travel, without resistance, until TrackDrag turns it into a speed.
  dragged_ += AlongAxes(delta);
  Pull(AlongAxes(delta));
}

void ScrollView::EndDrag() {
  // Raises the event once per drag, and not at all if OnDisable has already ended it.
  if (std::exchange(dragging_, false)) onDragFinished();
}

void ScrollView::Wheel(Vector2 notches) {
  // Saved before Halt clears it, so that quick notches add up: two at once leave 192 units to go.
  const Vector2 pending = wheelLeft_;
  Halt();
  // Most mice have one wheel, which must also serve a sideways list.
  const Vector2 move = vertical ? -notches : Vector2{notches.y - notches.x, 0};
  wheelLeft_ = pending + AlongAxes(move) * kWheelStep;
}

void ScrollView::OnStart() {
  // Halt sets placed_, so a position given before the start is not overwritten.
  if (!placed_) ResetPosition();
  viewSize_ = ViewSize();
}

void ScrollView::OnFrame() {
  if (std::exchange(viewSize_, ViewSize()) != viewSize_) FollowViewSize();
  const float seconds = Time::RealDelta();
  if (dragging_) return TrackDrag(seconds);
  if (springTarget_) return FollowSpring(seconds);
  // Goes on into Coast, which has no speed left after Wheel's Halt but still pulls the content
  // back from past an end.
  if (wheelLeft_ != Vector2{}) FollowWheel(seconds);
  Coast(seconds);
}

void ScrollView::OnDisable() {
  dragging_ = false;
  // The spring's target is kept.
  velocity_ = wheelLeft_ = {};
}

// The part of a move that goes past an end meets resistance.
void ScrollView::Pull(Vector2 delta) {
  const Vector2 from = content->Position();
  // With an end at 100, a move of 20 from 95 has 5 units free; the other 15 count as 6, and the
  // content stops at 106.
  const Vector2 free = Constrained(from + delta) - Constrained(from);
  content->SetPosition(from + free + (delta - free) * kPullResistance);
}

void ScrollView::TrackDrag(float seconds) {
  // Avoids dividing by zero; the travel stays in dragged_ for the next frame that takes time.
  if (seconds <= 0) return;
  // A finger that rests adds frames without travel, so the speed dies away and letting go does not
  // fling the content.
  velocity_ = Lerp(velocity_, std::exchange(dragged_, {}) / seconds, Share(kVelocitySmoothing, seconds));
}

void ScrollView::FollowWheel(float seconds) {
  const Vector2 step = Approach(wheelLeft_, kWheelRate, seconds);
  wheelLeft_ -= step;
  Pull(step);
  // Approach hands out the last bit whole, so this becomes exactly zero and the event comes when
  // the wheel's motion ends.
  if (wheelLeft_ == Vector2{}) onDragFinished();
}

void ScrollView::FollowSpring(float seconds) {
  const Vector2 remaining = *springTarget_ - content->Position();
  const Vector2 step = Approach(remaining, springStrength_, seconds);
  content->SetPosition(content->Position() + step);
  if (step == remaining) springTarget_.reset();
}

void ScrollView::Coast(float seconds) {
  const Vector2 back = ConstrainOffset();
  content->SetPosition(content->Position() + velocity_ * seconds + Approach(back, kSpringBackRate, seconds));
  // Past an end the speed fades at rate 30 instead of 4, so a fling does not fight the spring back
  // for long.
  velocity_ *= 1 - Share(back == Vector2{} ? kFriction : kOverscrollFriction, seconds);
  if (velocity_.Length() < kSlowestSpeed) velocity_ = {};
}

void ScrollView::Halt() {
  placed_ = true;
  velocity_ = wheelLeft_ = dragged_ = {};
  springTarget_.reset();
}

void CenterOnChild::OnStart() {
  if (auto* view = object().GetInParents<ScrollView>())
    view->onDragFinished.Add(this, &CenterOnChild::OnDragFinished);
}

void CenterOnChild::OnDragFinished() {
  if (IsEnabled()) Recenter();
}

void CenterOnChild::Recenter() {
  const auto* view = object().GetInParents<ScrollView>();
  if (!view) return;
  const SceneObject* nearest = nullptr;
  float shortest = INFINITY;
  for (const SceneObject* child : object().Children()) {
    if (!child->IsActive()) continue;
    // Measured from where coasting would end, not from the present position, so a flick can carry
    // on to a further child.
    const float distance = Distance(view->PositionCentering(*child), view->CoastingTarget());
    // At equal distances the earlier child wins.
    if (distance < shortest) std::tie(nearest, shortest) = std::pair(child, distance);
  }
  if (nearest) CenterOn(*nearest);
}

void CenterOnChild::CenterOn(const SceneObject& child, bool immediate) {
  auto* view = object().GetInParents<ScrollView>();
  if (!view) return;
  // Remembered so that FollowViewSize can centre the same child again after a resize.
  centered_ = &child;
  const Vector2 position = view->PositionCentering(child);
  immediate ? view->MoveTo(position) : view->SpringTo(position, springStrength);
}

}  // namespace lumen
