// A seat's panel at the top of the match page.

#include "scenes/match/match_parts.h"
#include "ui/lobby/ui_i_player.h"

namespace lumen {
namespace {

constexpr int kGroupSize = 7;
constexpr float kBallSize = 28;
constexpr float kBallGap = 3;
// Seven balls with six gaps between them: 7 * 31 - 3 = 214.
constexpr float kBallsWidth = kGroupSize * (kBallSize + kBallGap) - kBallGap;
constexpr float kPortraitSize = 72;
constexpr float kBesidePortrait = kPortraitSize + 16;
constexpr float kHurryShare = 0.25f;

// `x` counts from the panel's inner edge.
Place FromInside(Side side, float x, float y, float w, float h) {
  // The left panel's inner edge is its right one, so `x` runs leftwards there, and one set of
  // numbers lays out both panels as mirror images.
  return side == Side::left ? TopRight(x, y, w, h) : TopLeft(x, y, w, h);
}

// Lights the shooter's portrait and turn bar: green, and ember when the turn runs out.
class TurnLight : public Component {
 public:
  Ref<UIIPlayer> panel;
  Ref<Widget> frame;
  Ref<Sprite> fill;

 protected:
  void OnLateFrame() override {
    // The turn is read back from the panel's dimming: an alpha above dimValue means that this seat
    // is shooting, an alpha equal to it does not. The panel's `dim` must be set before this runs.
    const bool isShooting = panel->dim->Alpha() > panel->dimValue;
    const bool isLate = panel->timer->Value() < kHurryShare;
    frame->color = !isShooting ? theme::kLineColor : isLate ? theme::kWarningColor : theme::kGoColor;
    // While the turn runs, the frame is part of its countdown, a slow decoration like the bar.
    if (isShooting) frame->MarkCalm();
    fill->SetSpriteName(isLate ? "bar_warning" : "bar_go");
    panel->timer->object().Get<Widget>()->SetAlpha(isShooting ? 1 : 0);
  }
};

void BuildPortrait(UIIPlayer& panel, Side side) {
  const auto portrait =
      theme::Portrait(panel, "Portrait", FromInside(side, 0, 14, kPortraitSize, kPortraitSize));
  theme::Tappable(portrait.root, theme::Call(panel, &UIIPlayer::OpenUIPofile));
  panel.avatar = portrait.icon;
  panel.downloadedAvatar = portrait.photo;

  const auto badge = theme::LevelBadge(panel, "Rank", FromInside(side, kPortraitSize - 22, 3, 34, 34));
  panel.rankIcon = badge.icon;
  panel.rank = badge.value;
  panel.timer = theme::Bar(panel, "TurnBar", FromInside(side, 1, 91, kPortraitSize - 2, 9), theme::kGo);
  panel.timer->calm = true;

  // Comes after the timer is set, because the light takes its fill from it.
  auto& light = panel.object().Add<TurnLight>();
  light.panel = panel;
  light.frame = portrait.frame;
  light.fill = panel.timer->fill->object().Get<Sprite>();
}

void BuildBalls(UIIPlayer& panel, theme::Parent row, Side side) {
  Grid& balls = theme::Row(row, "Balls", Center(kBallsWidth, kBallSize), kBallGap);
  panel.ballsRoot = balls.object();
  // Sockets stand from left to right in build order. The left panel's list is reversed at the end,
  // which changes the order of filling but moves no socket; the icon lists keep their order.
  for (int index = 0; index < kGroupSize; ++index) {
    panel.balls.emplace_back(BallSocket(balls, kBallSize));
    // The two icon lists run in step, eight apart: index 0 gives ball_01 and ball_09, index 6
    // gives ball_07 and ball_15.
    panel.solidIcons.push_back(BallSprite(1 + index));
    panel.stripIcons.push_back(BallSprite(9 + index));
  }
  panel.eightIcon = BallSprite(8);
  // The first ball lies next to the portrait.
  if (side == Side::left) std::ranges::reverse(panel.balls);
}

void BuildClock(UIIPlayer& panel, theme::Parent row) {
  Box& pill = theme::Well(row, "Clock", Center(76, kBallSize));
  panel.overallTimerToot = pill.object();
  panel.overallTimerLbl = theme::Value(pill, "Time", Fill(6, 0, 6, 0), theme::kSmall.Sized(18));
  auto& warning = panel.overallTimerLbl->object().Add<TweenColor>();
  warning.from = theme::kTextColor;
  warning.to = theme::kWarning.bottom;
  warning.duration = 0.5f;
  warning.style = Tween::Style::pingPong;
  panel.overallTimerTween = warning;
}

}  // namespace

UIIPlayer& BuildPlayerPanel(theme::Parent parent, const std::string& name, Side side) {
  Widget& root = theme::Frame(parent, name);
  UIIPlayer& panel = root.object().Add<UIIPlayer>();
  panel.dim = root;
  BuildPortrait(panel, side);

  const bool isLeft = side == Side::left;
  panel.name = theme::Value(root, "Name", FromInside(side, kBesidePortrait + 2, 14, 224, 32),
                            isLeft ? theme::kHeading.Right() : theme::kHeading.FixedLeft());
  // The left row is packed to its right end, against the portrait. Balls, gap and clock take 214 +
  // 8 + 76 = 298 of the 304 units.
  Grid& row =
      theme::Row(root, "Progress", FromInside(side, kBesidePortrait, 54, 304, kBallSize), 8, isLeft ? 1 : 0);
  BuildBalls(panel, row, side);
  BuildClock(panel, row);
  // The balls were built first, so on the left the clock has to move ahead of them to stand at the
  // outer side.
  if (isLeft) panel.overallTimerToot->SetSiblingIndex(0);
  return panel;
}

}  // namespace lumen
