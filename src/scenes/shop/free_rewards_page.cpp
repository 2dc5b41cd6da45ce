// The daily gifts and missions, and the popup for rewards from the backend.

#include "economy/free_rewards.h"
#include "platform/render/particles.h"
#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "ui/shop/ui_free_rewards.h"
#include "ui/shop/ui_reward_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using namespace reward_parts;
using theme::Call;
using theme::Parent;
using theme::Text;

// Under every other popup, since its gifts raise some.
constexpr int kPageDepth = 50;
// Builds the page of gifts and missions, the popup that lists rewards, and the badge on the gift
// button. The badge and the popup are made at once, while the page is only registered and built
// later. Its gift buttons call FreeRewards directly; closing and the mission buttons go through UI
// components. Mission and reward rows are passed on as functions, so the lists can make as many as
// they need.
constexpr float kRowHeight = 136;
// Shared by the amount and by the caption of the countdown, just as the next place is shared by
// the claim button and the clock. The waiting state can thus take over the same spots without
// moving anything.
const Place kGiftLine = TopLeft(128, 44, 216, 32);
const Place kGiftButton = BottomLeft(128, 12, 208, 48);

// The left 128 units belong to the art, and the text starts right after them. The glow is added
// before the art so that it lies behind it.
Box& GiftCard(Parent column, const std::string& name, const Text& title, const std::string& art,
              const theme::Skin& skin) {
  Box& card = theme::Card(column, name, Center(360, kRowHeight), skin);
  theme::Icon(card, "Glow", Left(0, 0, 128, 128), "glow", Color::kWhite.WithAlpha(0.3f));
  theme::Icon(card, "Art", Left(20, 0, 88, 88), art);
  theme::Caption(card, "Title", TopLeft(128, 12, 216, 32), title, theme::kHeading.Left());
  return card;
}

Label& AddAmount(Parent card) {
  return theme::Value(card, "Amount", kGiftLine, theme::kTitle.Sized(22).Left());
}

// Takes a member function so that one helper serves all three gifts. The instance is looked up at
// each tap, not while building, so FreeRewards may be created after the page but must exist when
// the button is used.
SceneObject& AddClaim(Parent card, const Text& caption, void (FreeRewards::*claim)()) {
  return theme::TextButton(card, "Claim", kGiftButton, caption, theme::kGold,
                           [claim] { ((*FreeRewards::instance).*claim)(); })
      .object();
}

// Caption and clock hang under one root, so switching that object shows or hides the whole waiting
// state. Both results are written through the references, as there are two of them.
void AddCountdown(Parent card, Ref<SceneObject>& root, Ref<Label>& time) {
  root = theme::Frame(card, "Waiting").object();
  theme::Caption(root, "Next", kGiftLine, {"The next one in", "زمان تا هدیه بعدی"},
                 theme::kBody.Sized(18).Left());
  Box& well = theme::Well(root, "Countdown", kGiftButton);
  theme::Icon(well, "Clock", Left(12, 0, 26, 26), "clock", theme::kQuietColor);
  time = theme::Value(well, "Time", Fill(44, 0, 12, 0), theme::kHeading);
}

// Created inactive so that nothing sprays when the page opens; the page gets the object to switch
// on. The place has no size, so the fountain rises from a single point.
SceneObject& AddEffect(Parent popup, const std::string& name, float top, const std::string& sprite) {
  SceneObject& effect = Fountain(popup, name, TopLeft(96, top, 0, 0), sprite).object();
  effect.SetActive(false);
  return effect;
}

void BuildGifts(UIFreeRewards& page, Parent popup) {
  // Three cards fill the height exactly: 3 x 136 + 2 x 12 = 432. The tops given to the effects
  // depend on this layout too.
  Grid& column = theme::Column(popup, "Gifts", TopLeft(32, 88, 360, 432), 12);
  Box& coin = GiftCard(column, "DailyCoins", {"Daily coins", "سکه روزانه"}, "coin_pile", theme::kSky);
  page.dailyCoinCountLbl = AddAmount(coin);
  page.dailyCoinActiveBtn = AddClaim(coin, {"Collect", "دریافت"}, &FreeRewards::CollectDailyFreeCoin);
  AddCountdown(coin, page.dailyCoinInactiveBtn, page.dailyCoinTimerLbl);

  Box& cash = GiftCard(column, "DailyCash", {"Daily cash", "اسکناس روزانه"}, "cash_pile", theme::kTeal);
  page.dailyCashCountLbl = AddAmount(cash);
  page.dailyCashActiveBtn = AddClaim(cash, {"Watch a video", "دیدن ویدیو"}, &FreeRewards::ShowExpensiveAd);
  AddCountdown(cash, page.dailyCashInactiveBtn, page.dailyCashTimerLbl);

  Box& video = GiftCard(column, "VideoCoins", {"Free coins", "سکه رایگان"}, "coin_stack", theme::kPlum);
  page.adCoinCountLbl = AddAmount(video);
  // The result is dropped because this gift has no waiting state, so its button is never swapped
  // for a countdown.
  AddClaim(video, {"Watch a video", "دیدن ویدیو"}, &FreeRewards::ShowAd);
}

// Used as a prefab for the mission list. The prize is laid out as a row in which the amount grows
// with its digits, so the icons and the number stay together whatever the reward is.
UIMissionPrefab& BuildMissionRow(SceneObject& parent) {
  Sprite& face = theme::ListRow(parent, "Mission", Across(kRowHeight));
  auto& row = face.object().Add<UIMissionPrefab>();
  row.icon = theme::Icon(face, "Icon", Left(16, 0, 88, 88));
  row.titleLbl = theme::Value(face, "Title", TopLeft(120, 14, 400, 32), theme::kHeading.Left());
  row.progress = theme::CountingBar(face, "Progress", TopLeft(120, 54, 384, 26));
  Grid& prize = theme::Row(face, "Prize", TopLeft(120, 88, 400, 36), 8, 0);
  row.rewardIcon = theme::Icon(prize, "Currency", Center(30, 30));
  row.boxIcon = theme::Icon(prize, "Box", Center(36, 36));
  row.rewardCountLbl = theme::Value(prize, "Amount", Center(0, 32), theme::kMoney.Sized(20).GrowingWide());

  // Shortcut and Collect share this place, so a row can show one or the other. Shortcut gets
  // neither caption nor action here, as both depend on the mission.
  const Place action = TopRight(16, 16, 152, 52);
  row.ShortcutBtn = theme::TextButton(face, "Shortcut", action, {}, theme::kSky);
  row.collectBtn = theme::TextButton(face, "Collect", action, {"Collect", "دریافت"}, theme::kGo,
                                     Call(row, &UIMissionPrefab::Collect));
  row.skipBtn = theme::TextButton(face, "Skip", BottomRight(16, 14, 152, 44), {"Skip", "تعویض"},
                                  theme::kQuiet, Call(row, &UIMissionPrefab::Skip));
  return row;
}

// Reuses the mission component but sets only its timer label, so code that fills in missions must
// not treat this row as one of them. It is as tall as a mission row to fit the same list.
UIMissionPrefab& BuildCountdownRow(Parent list) {
  Box& face = theme::Well(list, "NextMissions", Across(kRowHeight));
  auto& row = face.object().Add<UIMissionPrefab>();
  theme::Caption(face, "Title", Center(0, -24, 480, 32),
                 {"New missions in", "زمان تا ماموریت‌های تازه"},
                 theme::kNote.Sized(22));
  row.timerLbl = theme::Value(face, "Time", Center(0, 20, 480, 44), theme::kTitle);
  return row;
}

void BuildPage(const GameScene& scene) {
  const auto popup = theme::Popup(scene.screens, "FreeRewardsPage", {}, {1136, 552});
  popup.panel.depth = kPageDepth;
  // Has to exist before the close button and the gifts, which bind to it or write into it.
  auto& page = popup.root.Add<UIFreeRewards>();
  theme::CloseButton(popup, Call(page, &UIFreeRewards::Close));
  theme::Caption(popup, "GiftsTitle", TopLeft(32, 24, 360, 44),
                 {"Free Rewards", "جایزه‌های رایگان"}, theme::kTitle);
  theme::Caption(popup, "MissionsTitle", TopRight(96, 24, 560, 44),
                 {"Daily Missions", "ماموریت‌های روزانه"}, theme::kTitle);
  BuildGifts(page, popup);

  const auto list =
      theme::List(popup, "Missions", TopRight(32, 82, 688, 444), Grid::Arrangement::vertical, 12);
  page.missionsGrid = list.grid;
  page.missionsScroll = list.scroll;
  page.missionPrefab = BuildMissionRow;
  // Built once, right away and inside the list, whereas mission rows come from the prefab.
  page.timerRow = BuildCountdownRow(list);
  // Each effect is centred on the art of its card. Across: 32 + 20 + 44 = 96. Down: 88 + 68 = 156
  // for the first card, then 136 + 12 = 148 more for each next one, giving 304 and 452. Moving the
  // gift column means changing these as well.
  page.dailyCoinParticle = AddEffect(popup, "DailyCoinEffect", 156, "coin");
  page.adCashParticle = AddEffect(popup, "CashEffect", 304, "cash");
  page.adCoinParticle = AddEffect(popup, "VideoCoinEffect", 452, "coin");
  scene.ui.freeRewards = page;
  scene.AddPage(popup.root, {});
}

// A gift picture lies at the left for rows without a medal. Each medal is centred on the same
// point, x = 46, and is larger (64 against 52), so an active medal covers the gift.
void AddPlaceMedals(UIRewardItem& row, Parent face) {
  theme::Icon(face, "Gift", Left(20, 0, 52, 52), "gift");
  for (const Color metal : {theme::kGoldColor, Color::Rgb(0xDDE5F2), Color::Rgb(0xE09A5F)}) {
    // Taken from the list's size before the medal is appended, which gives 1, 2, 3. Index 0 is
    // therefore first place, in gold.
    const std::string number = std::to_string(row.placesIcon.size() + 1);
    Sprite& medal = theme::Icon(face, "Place" + number, Left(14, 0, 64, 64), "bar_plain", metal);
    theme::Value(medal, "Number", Fill(), theme::kTitle.Colored(theme::kGold.text), number);
    row.placesIcon.emplace_back(medal.object());
  }
}

UIRewardItem& BuildRewardRow(SceneObject& parent) {
  Sprite& face = theme::ListRow(parent, "Reward", Across(88));
  auto& row = face.object().Add<UIRewardItem>();
  AddPlaceMedals(row, face);
  row.titleLbl = theme::Value(face, "Title", TopLeft(96, 14, 360, 32), theme::kHeading.Left());
  row.dateLbl = theme::Value(face, "Date", TopLeft(96, 48, 360, 26), theme::kNote.Left());
  row.rankLbl = theme::Value(face, "Rank", Right(208, 0, 72, 32), theme::kNote.Sized(22));
  row.countLbl = theme::Value(face, "Amount", Right(80, 0, 120, 36), theme::kMoney.Right());
  // Puts every kind of reward at the same spot on the right, so the row is meant to show the one
  // that matches. The art's name also becomes the object's name.
  const auto icon = [&](const std::string& art) -> Sprite& {
    return theme::Icon(face, art, Right(16, 0, 52, 52), art);
  };
  row.coinIcon = icon("coin").object();
  row.cashIcon = icon("cash").object();
  row.scratchIcon = icon("minig-scratch-button").object();
  row.spinIcon = icon("spin_wheel").object();
  // Kept as a sprite, not as an object like the four above, so the row can also change which box
  // it shows.
  row.boxIcon = icon("box_gift");
  return row;
}

void BuildOnlineRewards(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.popups, "RewardsPopup", {"Your rewards", "جایزه‌های شما"}, {816, 496});
  auto& owner = popup.root.Add<UIRewardPopup>();
  const auto list = theme::List(popup, "Rewards", Fill(32, 84, 32, 112));
  owner.grid = list.grid;
  owner.scroll = list.scroll;
  owner.itemPrefab = BuildRewardRow;
  theme::ButtonRow(popup, {{{"Great!", "عالی"}, theme::kGo, Call(owner, &UIRewardPopup::Close), "Close"}});
  scene.ui.rewardsPopup = owner;
}

// The page's effects.
constexpr int kFountains = 3;

// Needs giftBtn to be set already. The badge starts hidden, so no empty count shows before there
// is a number.
void BuildBadge(UIManager& ui) {
  const auto badge = theme::Badge(ui.giftBtn);
  badge.root.SetActive(false);
  ui.giftBadge = badge.root;
  ui.giftBadgeLbl = badge.value;
}

}  // namespace

// The seeds are taken while registering, not when the page is finally built, so the page's place
// in the order of seeds does not depend on when it is opened. Their number must match the
// AddEffect calls in BuildPage, one for each fountain.
void BuildFreeRewards(const GameScene& scene) {
  scene.Later(
      "Free rewards", {},
      [seeds = SeedsOfItsPlace(kFountains)](const GameScene& holders) {
        seeds.BuildWith([&] { BuildPage(holders); });
      },
      scene.ui.freeRewards);
  BuildBadge(scene.ui);
  BuildOnlineRewards(scene);
}

}  // namespace lumen
