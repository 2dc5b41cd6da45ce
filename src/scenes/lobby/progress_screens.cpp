// What tells the player of their progress: the achievements' page and toast, and the level-up popup.

#include <algorithm>

#include "scenes/lobby/player_screens.h"
#include "scenes/shop/shop_parts.h"
#include "scenes/social/social_parts.h"
#include "ui/lobby/ui_achievement_popup.h"
#include "ui/lobby/ui_achievements.h"
#include "ui/lobby/ui_levelup_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using theme::Parent;

// The toast's layer is a child of the messages' root, and this is its depth there.
constexpr int kToastDepth = 240;
constexpr float kToastSeconds = 3.5f;

Sprite& DoneMark(Parent parent, const Place& place) {
  Sprite& disc = theme::Icon(parent, "Done", place, "bar_go");
  theme::Icon(disc, "Check", Fill(8), "check");
  return disc;
}

// A template for one row of the achievements' list. The English and the Persian labels lie in the
// same places, so just one of each pair may be visible at a time. The done mark covers the right
// end of the bar, 532 to 576 against 108 to 572, and the title ends at 528 to keep clear of it.
UIAchievementPrefab& BuildAchievementRow(SceneObject& list) {
  Sprite& back = theme::ListRow(list, "Achievement", Center(592, 104));
  auto& row = back.object().Add<UIAchievementPrefab>();
  row.icon = theme::Icon(back, "Medal", Left(12, 0, 80, 80));
  const Place name = TopLeft(108, 10, 372, 30);
  row.nameLbl = theme::Value(back, "Name", name, theme::kHeading.Left());
  row.nameLblFa = theme::Value(back, "NameFa", name, theme::kHeading.Left());
  const Place title = TopLeft(108, 42, 420, 26);
  row.titleLbl = theme::Value(back, "Title", title, theme::kNote.Left());
  row.titleLblFa = theme::Value(back, "TitleFa", title, theme::kNote.Left());
  row.progress = theme::Bar(back, "Progress", Fill(108, 76, 20, 14));
  row.progressLbl = theme::Value(back, "Count", TopRight(20, 12, 92, 26), theme::kSmall.Right());
  row.completeIcon = DoneMark(back, BottomRight(16, 14, 44, 44)).object();
  return row;
}

void BuildAchievementsPage(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page =
      FullScreen(scene.screens, "AchievementsPage", {}, [&ui] { ui.achievementsPage->Close(); });
  scene.AddPage(page.root, {});
  auto& achievements = page.root.Add<UIAchievements>();
  ui.achievementsPage = achievements;

  const auto title = shop_parts::TwinText(page.header, "Title", Left(120, 0, 400, 48),
                                          {"Achievements", "دستاوردها"}, theme::kTitle.Left());
  achievements.titleEn = title.en;
  achievements.titleFa = title.fa;
  achievements.completedCountLbl =
      theme::MoneyPill(page.header, "Completed", Right(40, 0, 152, 44), "star").value;
  const auto list = theme::List(page.body, "List", Fill(), Grid::Arrangement::wrapped, 16);
  // Two rows of 592 and the gap of 16 take a width of 1200.
  list.grid.columns = 2;
  // The page keeps the builder itself, and no row is made here.
  achievements.prefab = BuildAchievementRow;
  achievements.grid = list.grid;
  achievements.scroll = list.scroll;
}

// Shapes the toast's one tween so that it both appears and leaves. `time` runs from 0 to 1 over
// kToastSeconds. If the fade's share were 0.1, a time of 0.05 would give 0.5, a time of 0.5 would
// give 1, and 0.95 would give 0.5 again. The share has to stay below one half, or the toast would
// never become fully opaque.
float InAndOut(float time) {
  constexpr float kFadeShare = theme::kMoveSeconds / kToastSeconds;
  return std::min({time / kFadeShare, (1 - time) / kFadeShare, 1.0f});
}

// It takes no input, so that it never stands in the player's way.
void BuildToast(const GameScene& scene) {
  SceneObject& root = theme::Layer(scene.messages, "AchievementToast", kToastDepth).object();
  // It starts hidden and waits for its component to show it.
  root.SetActive(false);
  auto& toast = root.Add<UIAchievementPopup>();
  scene.ui.achievementPopup = toast;
  toast.bgCompleteHeight = 88;
  // Low enough to pass below the result page's row of rewards.
  toast.bgProgressHeight = 96;

  // The card is built at the height it has with a progress bar, 96. The bar takes 64 to 88 of it,
  // just below the title, which ends at 62.
  toast.bg = theme::Icon(root, "Card", BottomRight(16, 8, 472, 96), "card_quiet");
  toast.icon = theme::Icon(toast.bg, "Medal", Left(12, 0, 72, 72));
  toast.nameLbl = theme::Value(toast.bg, "Name", TopLeft(96, 8, 304, 30),
                               theme::kHeading.Left().Colored(theme::kGoldColor));
  toast.titleLbl = theme::Value(toast.bg, "Title", TopLeft(96, 36, 360, 26), theme::kBody.Sized(18).Left());
  toast.progress = theme::CountingBar(toast.bg, "Progress", BottomLeft(96, 8, 356, 24));
  toast.completeRoot = DoneMark(toast.bg, TopRight(12, 8, 36, 36)).object();

  toast.tween = theme::FadeIn(*root.Get<Widget>(), kToastSeconds);
  // A plain fade would end at full opacity. With this curve the end of the tween is also the
  // moment the toast has vanished, so Close can hang on `onFinished` without a timer of its own.
  toast.tween->tweens.front()->curve = InAndOut;
  toast.tween->onFinished.Add(&toast, &UIAchievementPopup::Close);
}

// Puts two alternatives into one well: the newly opened mode and a line of praise. They overlap,
// so the popup has to show one and hide the other. The title and the name sit together in a frame,
// which lets `lockRoot` switch both and lets the tween move them as one.
void BuildOpenedMode(UILevelupPopup& levelUp, Parent card) {
  Box& well = theme::Well(card, "Opened", AcrossBottom(24, 104, 32));
  Widget& mode = theme::Frame(well, "Mode");
  theme::Caption(mode, "Title", AcrossTop(12, 28, 16), {"Now open to you", "حالا برای شما باز است"},
                 theme::kNote);
  levelUp.openedModeName =
      theme::Value(mode, "Name", AcrossBottom(14, 46, 16), theme::kTitle.Colored(theme::kGoColor));
  levelUp.lockRoot = mode.object();
  levelUp.unlockTween = theme::PopIn(mode, 2 * theme::kMoveSeconds);
  levelUp.levelupNotice =
      theme::Caption(well, "Praise", Fill(16), {"Keep it up!", "همین طور ادامه بده!"}, theme::kTitle)
          .object();
}

}  // namespace

void BuildAchievements(const GameScene& scene) {
  BuildAchievementsPage(scene);
  BuildToast(scene);
}

// The parts are stacked from the top: the band to 264, the prize from 280 to 328, the VIP line
// from 332 to 364, and the well from 504 - 24 - 104 = 376. A taller part pushes into the next one,
// since these places are fixed.
void BuildLevelUpPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "LevelUpPopup", {}, {560, 504});
  auto& levelUp = popup.root.Add<UILevelupPopup>();
  scene.ui.levelupPopup = levelUp;
  // These are sprite names, not widgets. They let the component swap `prizeIcon`, which is built
  // with the coin, for the currency of the prize.
  levelUp.coinIcon = "coin";
  levelUp.cashIcon = "cash";

  Box& band = theme::CardHeader(popup, "Band", 264, theme::kPlum);
  theme::Pulse(theme::Icon(band, "Glow", Center(0, 32, 248, 200), "glow", theme::kGoldColor), 0.5f);
  theme::Caption(band, "Title", AcrossTop(16, 60, 72), {"Level up!", "سطح تازه!"}, theme::kHero);
  const auto badge = theme::LevelBadge(band, "Level", Center(0, 32, 152, 152));
  levelUp.rankIcon = badge.icon;
  levelUp.rankLbl = badge.value;

  const auto prize = theme::Price(popup, "Prize", AcrossTop(280, 48, 32), "coin", theme::kMoney.Sized(36));
  levelUp.prizeIcon = prize.icon;
  levelUp.prizeLbl = prize.value;
  levelUp.vipLbl = theme::Value(popup, "Vip", AcrossTop(332, 32, 32), theme::kHeading);
  BuildOpenedMode(levelUp, popup);
  theme::CloseButton(popup, theme::Close(popup));
}

}  // namespace lumen
