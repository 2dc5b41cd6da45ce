// The header and the footer that lie over the lobby's pages.

#include "scenes/lobby/shell_screens.h"
#include "session/game_manager.h"
#include "social/social_manager.h"
#include "ui/lobby/ui_hall.h"
#include "ui/shop/ui_free_rewards.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {
namespace {

constexpr float kButtonSide = 60;
constexpr float kFooterMargin = 36;

// Forward slides the widget off the screen and fades it, so that it takes no taps either.
void SlideAway(Widget& widget, float down) {
  TweenAlpha& fade = widget.object().Add<TweenAlpha>();
  fade.from = 1;
  fade.to = 0;
  theme::Slide(widget, {0, 0}, {0, down}).tweens.emplace_back(fade);
}

void BuildPlayerStrip(const GameScene& scene, Widget& header) {
  UIManager& ui = scene.ui;
  // Wide enough for a name of the longest kind in the widest letters, short of the balances.
  Widget& player = theme::Frame(header, "Player", Left(24, 0, 632, 72));
  // The profile opens over any page and leaves the way back to it.
  scene.AddBackRule(theme::Tappable(player, [&ui] { ui.OpenProfilePopup(); }), Shortcut::none);
  const auto portrait = theme::Portrait(player, "Avatar", Left(0, 0, 64, 64));
  ui.playerAvatar = portrait.icon;
  ui.playerDownloadedAvatar = portrait.photo;
  ui.playerNameLbl = theme::Value(player, "PlayerName", TopLeft(80, 6, 552, 30), theme::kHeading.FixedLeft());
  ui.playerXpProgress = theme::Bar(player, "Experience", TopLeft(100, 46, 168, 14));
  const auto badge = theme::LevelBadge(player, "Rank", TopLeft(76, 35, 36, 36));
  ui.playerRankIcon = badge.icon;
  ui.playerRankLbl = badge.value;
}

UILabelCounter& BuildBalance(const GameScene& scene, Widget& header, const std::string& name,
                             const Place& place, const std::string& icon, Shortcut shop) {
  const auto pill = theme::MoneyPill(header, name, place, icon, [&ui = scene.ui, shop] { ui.GoTo(shop); });
  Button& button = *pill.root.Get<Button>();
  // From any page; the shop's own way back returns there.
  scene.AddBackRule(button, Shortcut::none);
  scene.NeedsNetwork(button, 22);
  return pill.value.object().Add<UILabelCounter>();
}

void BuildHeader(const GameScene& scene) {
  UIManager& ui = scene.ui;
  Box& header = theme::Patch(scene.frame, "Header", AcrossTop(0, theme::kHeaderHeight), theme::kShadeColor);
  SlideAway(header, -theme::kHeaderHeight);
  ui.headerRoot = header.object();
  BuildPlayerStrip(scene, header);
  ui.moneyCountLbls.emplace_back(
      BuildBalance(scene, header, "Cash", Right(280, 0, 224, 44), "cash", Shortcut::cash));
  ui.coinCountLbls.emplace_back(
      BuildBalance(scene, header, "Coins", Right(24, 0, 240, 44), "coin", Shortcut::coin));
}

// The back button and the settings are never shown together, so they share the first place.
Button& AddFooterButton(Widget& footer, const std::string& name, float place, const std::string& icon,
                        theme::Action onTap) {
  Button& button = theme::IconButton(
      footer, name, BottomLeft(40 + place * (kButtonSide + 16), kFooterMargin, kButtonSide, kButtonSide),
      icon, std::move(onTap));
  SlideAway(*button.background, theme::kFooterHeight);
  button.object().Get<PlayTween>()->JumpToEnd();
  return button;
}

void BuildFooterLeft(const GameScene& scene, Widget& footer) {
  UIManager& ui = scene.ui;
  ui.backBtn = AddFooterButton(footer, "Back", 0, "back", nullptr);
  ui.settingBtn = AddFooterButton(footer, "Settings", 0, "gear", [&ui] { ui.Switch(UIState::setting); });
  ui.giftBtn = AddFooterButton(footer, "Gift", 1, "gift", [&ui] { ui.freeRewards->Show(); });
  ui.friendsBtn = AddFooterButton(footer, "Friends", 2, "friends", [&ui] { ui.hall->Open(); });
  scene.AddBackRule(*ui.settingBtn);
  // The gifts and the hall lie over the page, and close before it is left.
  for (const Ref<Button>& button : {ui.giftBtn, ui.friendsBtn}) scene.AddBackRule(*button, Shortcut::none);
  for (const Ref<Button>& button : {ui.giftBtn, ui.friendsBtn})
    scene.NeedsNetwork(*button, theme::kButtonRadius);
}

void BuildFooterRight(const GameScene& scene, Widget& footer) {
  UIManager& ui = scene.ui;
  Grid& row = theme::Row(footer, "Right", BottomRight(40, kFooterMargin, 240, kButtonSide), 16, 1);
  ui.footerRightGrid = row;
  ui.socialBtn = theme::IconButton(row, "Channel", Center(kButtonSide, kButtonSide), "chat", [] {
                   SocialManager::instance->OpenSocialChannel();
                 }).object();
  ui.offerBtn = theme::TextButton(row, "Offer", Center(160, kButtonSide), {"Offer", "پیشنهاد ویژه"},
                                  theme::kWarning, [&ui] { ui.offerPopup->Show(); });
}

void BuildReconnectButton(const GameScene& scene, Widget& footer) {
  Button& reconnect = theme::TextButton(footer, "Reconnect", Bottom(0, kFooterMargin, 280, kButtonSide),
                                        {"Reconnect", "اتصال دوباره"}, theme::kGo,
                                        theme::Call(scene.game, &GameManager::Reconnect));
  reconnect.object().SetActive(false);
  scene.ui.connectBtn = reconnect.object();
}

// The frame is faded rather than deactivated, so that its counters and box timers run on.
void AddToPageTable(const GameScene& scene) {
  for (const UIState page : EnumValues<UIState>()) {
    UIPage row{.name = "Frame", .type = page};
    const bool isBare = page == UIState::startup || page == UIState::ingame;
    (isBare ? row.disableList : row.enableList).push_back({.useAlpha = true, .target = scene.frame});
    scene.ui.pages.push_back(std::move(row));
  }
}

}  // namespace

void BuildFrame(const GameScene& scene) {
  BuildHeader(scene);
  Widget& footer = theme::Frame(scene.frame, "Footer", AcrossBottom(0, theme::kFooterHeight));
  BuildFooterLeft(scene, footer);
  BuildFooterRight(scene, footer);
  BuildReconnectButton(scene, footer);
  AddToPageTable(scene);
  scene.ui.fgCollider = [](SceneObject& focus) -> SceneObject& {
    return theme::Blocker(focus, "FocusBlocker").object();
  };
}

}  // namespace lumen
