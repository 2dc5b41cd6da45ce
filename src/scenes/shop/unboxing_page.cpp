// The page on which a box bursts open and its cards come out.

#include <cmath>
#include <numbers>

#include "platform/render/particles.h"
#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "scenes/shop/shop_parts.h"
#include "ui/shop/ui_unboxing_page.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using namespace reward_parts;
using theme::Parent;

constexpr Vector2 kCardSize{208, 272};
// Places count y downwards from the centre, while the tweens' vectors count it upwards. So the box
// stands 168 below the middle and the card 152 above it.
constexpr Vector2 kBoxAt{-264, 168};
// Low enough that the card's overshoot and bob stay clear of the top edge.
constexpr Vector2 kCardAt{-264, -152};
// While the box shakes it stands alone in the middle; it moves aside as its first card rises.
constexpr Vector3 kOpeningShift{-kBoxAt.x, 96, 0};
constexpr float kMoveAsideSeconds = 0.35f;
// Keeps the notices clear of the column on the left: the widest is 592 and starts at 272 - 296 =
// -24, while the box ends at -264 + 160 = -104.
constexpr float kNoticeX = 272;
// A step shakes the box for a second, and its card has landed 0.8 s later.
constexpr float kShakeSeconds = 1;
constexpr float kRiseSeconds = 0.8f;
constexpr Vector3 kNoScale{0, 0, 1};
// From the card's place down to the box: -152 - 168 = -320, which is downwards for a tween. It
// follows both positions, so moving either keeps the card coming out of the box.
constexpr Vector3 kIntoBox{0, kCardAt.y - kBoxAt.y, 0};

// A wobble that grows, and ends where it began.
float Shake(float t) { return t * std::sin(t * 12 * std::numbers::pi_v<float>); }

// How far a card is inside the box: the old one drops in at once, and the next rises when the shaking ends.
float SinkAndRise(float t) {
  // Turns the share of the tween back into seconds, so the tween that uses this curve must last
  // exactly `kShakeSeconds + kRiseSeconds`, 1.8 s. The result reaches 1 after 0.25 s, stays there
  // until 1 s and then returns to 0. While the overshoot is above 1 the result is negative, which
  // carries the card a little past its place before it settles.
  const float seconds = t * (kShakeSeconds + kRiseSeconds);
  if (seconds < kShakeSeconds) return curves::Smooth(Clamp01(seconds / 0.25f));
  return 1 - curves::Overshoot(Clamp01((seconds - kShakeSeconds) / kRiseSeconds));
}

// Each group gets an object of its own, apart from the widgets it moves, so that the steps can be
// played separately even where they move the same part of the page.
PlayTween& AddGroup(Parent parent, const std::string& name) {
  return parent.object().AddChild(name).Add<PlayTween>();
}

// Lays out both sizes of card from `size` alone: a floating card of 208 x 272 gets art of 133 and
// a row of 40.8, a result card of 168 x 220 gets 107.5 and 33. New parts should be given in the
// same shares, or they will fit only one of the two.
UIUnboxingBigCardItem& BuildCard(Parent parent, const std::string& name, Vector2 size) {
  Widget& root = theme::Frame(parent, name, Center(size.x, size.y));
  auto& card = root.object().Add<UIUnboxingBigCardItem>();
  const float art = size.x * 0.64f;
  const float row = size.y * 0.15f;
  card.bg = theme::Card(root, "Face", Fill(), theme::kSky);
  theme::Icon(root, "Glow", Top(0, 4, size.x - 8, size.x - 8), "glow", Color::kWhite.WithAlpha(0.45f));
  card.icon = theme::Icon(root, "Icon", Top(0, row * 0.8f, art, art));
  card.countLbl =
      theme::Value(root, "Amount", AcrossBottom(row * 0.6f, row * 1.4f, 8), theme::kHero.Sized(row));

  // The second face fills the card and is built after the first, so it covers the icon and amount
  // while `cueRoot` is active. The gold edge is added last, outside both faces, and serves either.
  Box& cue = theme::Card(root, "Cue", Fill(), theme::kPlum);
  card.cueRoot = cue.object();
  theme::Icon(cue, "Glow", Top(0, 4, size.x - 8, size.x - 8), "glow", Color::kWhite.WithAlpha(0.45f));
  card.cueIcon = theme::Icon(cue, "Logo", Top(0, row * 0.7f, art, art));
  card.cueNameLbl =
      theme::Value(cue, "Name", AcrossBottom(row * 1.5f, row, 8), theme::kHeading.Sized(row * 0.6f));
  card.cueUnlockCaseCountLbl =
      theme::Value(cue, "Pieces", AcrossBottom(row * 0.4f, row * 1.1f, 8), theme::kMoney.Sized(row * 0.9f));
  shop_parts::Outline(root, "Edge", theme::kGoldColor);
  return card;
}

UIUnboxingBigCardItem& BuildResultCard(SceneObject& parent) {
  UIUnboxingBigCardItem& card = BuildCard(parent, "ResultCard", {168, 220});
  // Staggers the cards by their place in the grid: the first starts at once, the fifth after 4 *
  // 0.08 = 0.32 s. The index is read after the card has joined its parent, and the delay stays as
  // it was at that moment.
  const float delay = 0.08f * static_cast<float>(card.object().SiblingIndex());
  Animate<TweenScale>(card.object().Add<PlayTween>(), *card.object().Get<Widget>(), kNoScale, Vector3::kOne,
                      0.35f, delay, curves::Overshoot);
  return card;
}

// The negative inset equals the pile's width, so it stands just outside the box's right edge. It
// hangs from `drop`, and so arrives with the box but does not shake with it.
void BuildCardsLeft(UIUnboxingPage& page, Parent box) {
  Box& pile = theme::Card(box, "CardsLeft", Right(-64, 56, 64, 84), theme::kSky);
  shop_parts::Outline(pile, "Edge", theme::kGoldColor);
  page.smallcardCountLbl = theme::Value(pile, "Count", Fill(4), theme::kTitle.Sized(36));
  page.tween1 = theme::PopIn(pile);
}

// The frames are nested so that each movement has its own: `place` fades out, `drop` falls in,
// `nudge` shakes for a next card and `box` shakes for the opening. The two shakes can run at once
// and add up, where on a single frame they would overwrite each other's rotation.
void BuildBox(UIUnboxingPage& page, Parent stage) {
  Widget& place = theme::Frame(stage, "BoxPlace", Center(kBoxAt.x, kBoxAt.y, 320, 320));
  Widget& drop = theme::Frame(place, "Drop");
  page.boxGlowPart = Rays(drop, Center(0, -40, 720, 720));
  Widget& nudge = theme::Frame(drop, "Nudge");
  Widget& box = theme::Frame(nudge, "Box");
  page.boxBackPart = theme::Icon(box, "Inside", Fill());
  page.boxDownPart = theme::Icon(box, "Body", Fill());
  page.boxUpPart = theme::Icon(box, "Lid", Fill());
  Particles& sparks = Fountain(drop, "Sparks", Center(0, -16, 0, 0), "star");
  // The sparks wait for `burst`; otherwise they would go off as soon as the page is shown.
  sparks.playOnEnable = false;
  BuildCardsLeft(page, drop);

  PlayTween& arrive = *(page.tween3 = AddGroup(stage, "Arrive"));
  Animate<TweenPosition>(arrive, drop, Vector3{0, 640, 0}, Vector3{}, 0.45f, 0, curves::Overshoot);

  const auto burst = theme::Call(sparks, &Particles::Play);
  // The first second is the shaking; the lid and the rays start when it ends, through their delay
  // of `kShakeSeconds`. The lid is done at 1.35 s and the rays at 1.4 s.
  PlayTween& open = *(page.tween2 = AddGroup(stage, "Burst"));
  Animate<TweenRotation>(open, box, Vector3{}, Vector3{0, 0, 9}, kShakeSeconds, 0, Shake);
  Animate<TweenPosition>(open, *page.boxUpPart, Vector3{}, Vector3{-190, 36, 0}, 0.35f, kShakeSeconds,
                         curves::Overshoot);
  Animate<TweenRotation>(open, *page.boxUpPart, Vector3{}, Vector3{0, 0, 52}, 0.35f, kShakeSeconds,
                         curves::EaseOut);
  Animate<TweenScale>(open, *page.boxGlowPart, kNoScale, Vector3::kOne, 0.4f, kShakeSeconds,
                      curves::Overshoot);
  page.tween5 = AddGroup(stage, "NextCard");
  Animate<TweenRotation>(*page.tween5, nudge, Vector3{}, Vector3{0, 0, 6}, kShakeSeconds, 0, Shake)
      .onFinished.Add(burst);

  // Every step plays the opening again, but only the first finds the lid in its place.
  Animate<TweenAlpha>(open, box, 1.0f, 1.0f, kShakeSeconds).onFinished.Add(WhileAlive(&page, [&page, burst] {
    // The alpha tween goes from 1 to 1 and changes nothing: it serves as a timer for the end of
    // the shaking. On a later step `tween5` runs forward and its own shake sets off the sparks, so
    // this one holds back and they burst once.
    if (!page.tween5->IsForward()) burst();
  }));

  page.tween6 = AddGroup(stage, "Leave");
  // Fades the outermost frame, and with it the rays, the box and the pile of cards left.
  Animate<TweenAlpha>(*page.tween6, place, 1.0f, 0.0f, 0.25f);
}

// Must run after `BuildBox`, which creates the `tween5` that is used here. The card has nested
// frames too: `rise` for the first card, `change` for the later ones, and the card itself for the
// bobbing.
void BuildFloatingCard(UIUnboxingPage& page, Widget& column) {
  Widget& rise = theme::Frame(column, "CardPlace", Center(kCardAt.x, kCardAt.y, kCardSize.x, kCardSize.y));
  Widget& change = theme::Frame(rise, "Change");
  page.floatingBigCard = BuildCard(change, "FloatingCard", kCardSize);

  PlayTween& first = *(page.tween4 = AddGroup(column, "FirstCard"));
  // Moves the whole column, box and card together. The shift of 264 cancels the box's -264, so the
  // box starts in the middle and goes left after the shaking.
  Animate<TweenPosition>(first, column, kOpeningShift, Vector3{}, kMoveAsideSeconds, kShakeSeconds,
                         curves::EaseOut);
  Animate<TweenPosition>(first, rise, kIntoBox, Vector3{}, kRiseSeconds, kShakeSeconds, curves::Overshoot);
  Animate<TweenScale>(first, rise, kNoScale, Vector3::kOne, kRiseSeconds, kShakeSeconds, curves::Overshoot);
  // The end value is inside the box, yet the card finishes at its place, because the curve goes
  // from 0 to 1 and back to 0. One card object thus serves every step.
  Animate<TweenPosition>(*page.tween5, change, Vector3{}, kIntoBox, kShakeSeconds + kRiseSeconds, 0,
                         SinkAndRise);
  Animate<TweenScale>(*page.tween5, change, Vector3::kOne, kNoScale, kShakeSeconds + kRiseSeconds, 0,
                      SinkAndRise);

  auto& bob = page.floatingBigCard->object().Add<TweenPosition>();
  bob.relative = true;
  bob.to = {0, 12, 0};
  bob.duration = 1.2f;
  bob.style = Tween::Style::pingPong;
  page.floatingHead = bob;
  // The bob starts when either group has finished, since before that the card is still on its way.
  // The list copies the two refs, but the handlers are added to the groups they point to.
  for (const auto& landing : {page.tween4, page.tween5})
    landing->onFinished.Add(theme::Call(bob, &Tween::PlayForward));
}

// It comes in with the card.
PlayTween& SlideInLate(Widget& notice) {
  auto& group = notice.object().Add<PlayTween>();
  Animate<TweenAlpha>(group, notice, 0.0f, 1.0f, 0.3f, kShakeSeconds);
  Animate<TweenPosition>(group, notice, Vector3{-80, 0, 0}, Vector3{}, 0.3f, kShakeSeconds, curves::EaseOut);
  return group;
}

// The English title is also the object's name, which keeps the three notices apart in the scene.
// They share one place, so only one can be on show at a time.
void BuildBalanceNotice(Parent stage, const theme::Text& title, const std::string& art, Ref<PlayTween>& tween,
                        Ref<UILabelCounter>& counter) {
  Box& card = theme::Card(stage, title.en, Center(kNoticeX, -40, 520, 168));
  theme::Icon(card, "Icon", Left(28, 0, 112, 112), art);
  theme::Caption(card, "Title", TopLeft(168, 32, 320, 32), title, theme::kNote.Sized(22).Left());
  counter = theme::Value(card, "Total", TopLeft(168, 68, 320, 64), theme::kMoney.Sized(52).Left())
                .object()
                .Add<UILabelCounter>();
  tween = SlideInLate(card);
}

// The case is shown only round a locked cue; an open one leaves its place to the stats.
void BuildCueCase(UIUnboxingPage& page, Parent column) {
  page.cueCaseBg = theme::Icon(column, "Case", Center(512, 56));
  page.cueIcon = theme::Icon(page.cueCaseBg, "Cue", Center(496, 24));
  Animate<TweenScale>(page.cueIcon->object().Add<PlayTween>(), *page.cueIcon, Vector3::kOne,
                      Vector3{1.08f, 1.5f, 1}, 0.4f, 0, curves::Overshoot);
  // Four pieces of 128, at 0, 128, 256 and 384, cover the case's width of 512 exactly; change
  // these numbers together. Each has its own group and can fall alone, and `caseTextures` holds
  // them from left to right.
  for (float left = 0; left < 512; left += 128) {
    Sprite& piece = theme::Icon(page.cueCaseBg, "Piece", Left(left, 0, 128, 40));
    auto& fall = piece.object().Add<PlayTween>();
    Animate<TweenPosition>(fall, piece, Vector3{}, Vector3{24, -56, 0}, 0.45f, 0, curves::EaseOut);
    Animate<TweenRotation>(fall, piece, Vector3{}, Vector3{0, 0, -28}, 0.45f);
    Animate<TweenAlpha>(fall, piece, 1.0f, 0.0f, 0.45f);
    page.caseTextures.emplace_back(piece);
  }
}

void BuildLevelBar(UIUnboxingPage& page, Parent column) {
  Widget& row = theme::Frame(column, "Level", Center(512, 72));
  page.cueLevelLbl = theme::Value(row, "Number", TopLeft(48, 0, 200, 30), theme::kHeading.Left());
  page.cueUpgradeLbl =
      theme::Value(row, "Upgrade", TopRight(0, 0, 256, 30), theme::kHeading.Right().Colored(theme::kGoColor));
  page.levelProgress = theme::CountingBar(row, "Pieces", BottomRight(0, 4, 464, 30));
  // Relies on the counting bar having a child named "Fill" with a sprite.
  page.levelProgressStyle = page.levelProgress->object().Find("Fill")->Get<Sprite>();
  page.levelProgressNormal = "bar_sky";
  page.levelProgressFull = "bar_go";

  // Three icons share this spot and stand for different states. The spot ends at 36, and the bar
  // starts at 512 - 464 = 48, in line with the level's number.
  const Place state = BottomLeft(0, 1, 36, 36);
  page.levelupIconNormal = theme::Icon(row, "Rising", state, "arrow_up", theme::kSky.top).object();
  page.levelupIconFull = theme::Icon(row, "Full", state, "arrow_up", theme::kGoColor).object();
  Sprite& lock = theme::Icon(row, "Lock", state, "lock", theme::kGoldColor);
  page.lockIcon = lock.object();
  page.unlockProgreesTween = lock.object().Add<PlayTween>();
  Animate<TweenScale>(*page.unlockProgreesTween, lock, Vector3::kOne, Vector3{2.5f, 2.5f, 1}, 0.4f);
  Animate<TweenAlpha>(*page.unlockProgreesTween, lock, 1.0f, 0.0f, 0.4f);
}

void BuildPiecesPanel(UIUnboxingPage& page, Parent stage) {
  Box& panel = theme::Card(stage, "CuePieces", Center(kNoticeX, -24, 592, 408));
  Box& header = theme::CardHeader(panel, "Header", 72, theme::kPlum);
  page.cueNamelbl = theme::Value(header, "Name", Left(40, 0, 336, 44), theme::kTitle.Left());
  page.cueTypelbl = theme::Value(header, "Type", Right(40, 0, 168, 32), theme::kHeading.Right());
  Grid& column = theme::Column(panel, "Body", Fill(0, 72, 0, 0), 16, 0.5f);
  BuildCueCase(page, column);
  BuildLevelBar(page, column);
  page.stats = shop_parts::AddStatBars(shop_parts::StatTable(column, Center(512, 128), 18), theme::kGoColor);

  // The pill is 44 high and hangs 22 below the panel, so the panel's bottom edge runs through its
  // middle.
  const auto extra = theme::MoneyPill(panel, "ExtraCoins", Bottom(0, -22, 184, 44), "coin");
  page.extraCoinLbl = extra.value.object().Add<UILabelCounter>();
  page.extraCoinTween = theme::PopIn(*extra.root.Get<Widget>());
  page.cueCaseRewardNotice = SlideInLate(panel);
}

// A box can hold more cards than two rows show, so the result scrolls; a tap on it still goes on.
void BuildResult(UIUnboxingPage& page, Parent stage, const theme::Action& next) {
  page.resultTitleLbl = theme::Caption(stage, "ResultTitle", Top(0, 56, 800, 56),
                                       {"You got", "جایزه‌های شما"}, theme::kHero)
                            .object();
  const auto list = theme::List(stage, "Result", Fill(32, 128, 32, 88), Grid::Arrangement::wrapped, 24);
  list.scroll.contentPivot = {0.5f, 0.5f};
  // The list has a hit area of its own over the page's blocker, so it needs the same action;
  // without it a tap on the cards would not reach `OpenNextItem`.
  list.scroll.object().Get<HitArea>()->onClick.Add(next);
  page.resultGrid = list.grid;
  page.resultCardPrefab = BuildResultCard;
}

}  // namespace

void BuildUnboxingPage(const GameScene& scene) {
  const auto parts = theme::Page(scene.screens, "UnboxingPage");
  auto& page = parts.root.Add<UIUnboxingPage>();
  const theme::Action next = theme::Call(page, &UIUnboxingPage::OpenNextItem);
  theme::Blocker(parts, "Next", next, Color::kClear);
  // Only the box and the floating card belong to the column, so its move aside leaves the notices
  // and the result where they are.
  Widget& column = theme::Frame(parts, "Column");
  BuildBox(page, column);
  BuildFloatingCard(page, column);
  BuildBalanceNotice(parts, {"Your coins", "سکه‌های شما"}, "coin_pile", page.coinRewardNotice,
                     page.coinCountLbl);
  BuildBalanceNotice(parts, {"Your spins", "چرخش‌های شما"}, "spin_wheel", page.spinRewardNotice,
                     page.spinCountLbl);
  BuildBalanceNotice(parts, {"Your scratchers", "کارت‌های شانس شما"}, "minig-scratch-button",
                     page.scatchRewardNotice, page.scatchCountLbl);
  BuildPiecesPanel(page, parts);
  BuildResult(page, parts, next);
  theme::Pulse(theme::Caption(parts, "Hint", BottomRight(48, 24, 400, 32),
                              {"Tap to continue", "برای ادامه ضربه بزن"}, theme::kNote.Sized(22).Right()),
               0.5f);
  scene.ui.unboxingPage = page;
  scene.AddPage(parts.root, {UIState::openBox});
}

}  // namespace lumen
