// The match page: the players and the prize along the top, the menu, and what is said and announced.

#include "match/hud.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "scenes/match/match_parts.h"
#include "scenes/match/match_screens.h"
#include "scenes/social/social_screens.h"
#include "scenes/table/shot_controls.h"
#include "social/ui_chat.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_i_player.h"
#include "ui/lobby/ui_settings.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;

constexpr float kBarHeight = 104;
constexpr float kButtonSide = 52;
constexpr int kRackSize = 9;
constexpr int kMenuDepth = 40;
constexpr float kBalloonSeconds = 3;
constexpr float kGroupNoticeSeconds = 2.5f;

// The coins hang on the label, so that they are hidden with it.
void BuildEightBallPrize(Parent bar, UIManager& ui, HUD& hud) {
  // The prize and the practice sign are alternatives in one frame: the coins and the amount take
  // the same middle as the practice icon and its name. The root switches the whole place, while
  // the label and `practiceIcon` switch one half each.
  Widget& root = theme::Frame(bar, "EightBall", Center(160, kBarHeight));
  hud.eightBallRoot = root.object();
  Label& prize = theme::Value(root, "Prize", Top(0, 58, 104, 32), theme::kMoney);
  ui.inGameBetLbl = prize;
  theme::Icon(prize, "Coins", Top(0, -52, 64, 56), "coins");

  Widget& practice = theme::Frame(root, "PracticeIcon");
  theme::Icon(practice, "Icon", Top(0, 10, 72, 52), "menu_practice");
  theme::Caption(practice, "Name", Top(0, 62, 136, 28), {"Practice", "تمرین"},
                 theme::kHeading.Sized(20).Colored(theme::kQuietColor));
  ui.practiceIcon = practice.object();
}

SceneObject& BuildTargetRing(const Sprite& ball) {
  // The ring is a child of the ball and reaches 2 units past it on every side, so a ball of 28
  // gets a ring of 32. The ball's full width as the corner radius is more than half the ring's
  // side, which makes it round.
  Box& ring = theme::Patch(ball, "Target", Fill(-2), Color::kClear, ball.Width());
  ring.style.borderWidth = 2.5f;
  ring.style.border = theme::kGoldColor;
  auto& pulse = ring.object().Add<TweenScale>();
  pulse.to = {1.15f, 1.15f, 1};
  pulse.duration = 0.6f;
  // Ping-pong runs the growth back and forth, so the ring keeps pulsing after the one call that
  // starts it.
  pulse.style = Tween::Style::pingPong;
  pulse.PlayForward();
  return ring.object();
}

void BuildNineBallRack(Parent bar, HUD& hud) {
  Widget& root = theme::Frame(bar, "NineBall", Center(344, kBarHeight));
  // The nine-ball rack starts hidden and the eight-ball frame visible. Both sit between the seats,
  // and the bar has room planned for one: the seats with the eight-ball frame take 2 * 392 + 160 =
  // 944, and with the rack 1128.
  root.object().SetActive(false);
  hud.nineBallRoot = root.object();
  hud.nineBallBetLbl = theme::Price(root, "Prize", Top(0, 14, 240, 32), "coin", theme::kMoney).value;
  Grid& rack = theme::Row(root, "Rack", AcrossTop(56, 28), 6);
  for (int number = 0; number < kRackSize; ++number) {
    // The reference is to the sprite behind the stored entry and not to the entry, so it stays
    // good when the list grows. Balls and rings are added in step, which gives a ball and its ring
    // the same index from 0 to 8.
    const Sprite& ball = *hud.nineBalls.Fill().emplace_back(BallSocket(rack, 28));
    hud.nineBallsHighlights.Fill().emplace_back(BuildTargetRing(ball));
  }
}

// It stands on the portrait's inner lower corner.
Label& BuildWinCounter(const UIIPlayer& panel, Side side) {
  // The inner side is the right one for the left seat and the left one for the right seat. The
  // offset of -10 lets the counter hang over the panel's edge.
  const Place place = side == Side::left ? TopRight(-10, 64, 32, 24) : TopLeft(-10, 64, 32, 24);
  Label& wins = theme::Value(panel, "Wins", place, theme::kSmall.Sized(18));
  // The plate is a child of the number, so it needs a negative depth to lie behind it. The
  // number's own depth then lifts both above the portrait.
  theme::Icon(wins, "Plate", Fill(), "bar_sky").depth = -1;
  wins.depth = 2;
  // Shown in rematches only.
  wins.object().SetActive(false);
  return wins;
}

UIChat& BuildChatBalloon(const UIIPlayer& panel, Side side) {
  // A child of the panel would be dimmed with it.
  const float sign = SignOf(side);
  // The balloon goes into the panel's parent, the seat frame made by BuildSeat. Multiplying the
  // offsets by the side's sign mirrors the balloon, so one set of numbers serves both seats.
  const auto balloon =
      Balloon(*panel.object().Parent(), "ChatBalloon", Center(sign * -36, 84, 320, 48), {sign * -124, -24});
  balloon.chat.rootTween = Flash(balloon.root, kBalloonSeconds);
  balloon.root.object().Add<RewindWhenShown>();
  return balloon.chat;
}

// The extra frame around the panel gives the chat balloon a parent that belongs to the seat
// without being part of the panel.
UIIPlayer& BuildSeat(Parent bar, const std::string& name, Side side) {
  return BuildPlayerPanel(theme::Frame(bar, name, Center(392, kBarHeight)), "Panel", side);
}

// The order of these calls is the order along the bar: the player's seat, the two prize frames,
// the opponent's seat. The win counters and the balloons come last, because they read the seats
// back from the UI manager.
void BuildTopBar(Parent page, UIManager& ui, HUD& hud) {
  Grid& bar = theme::Row(page, "TopBar", AcrossTop(0, kBarHeight), 0);
  ui.uiPlayer = BuildSeat(bar, "MySeat", Side::left);
  BuildEightBallPrize(bar, ui, hud);
  BuildNineBallRack(bar, hud);
  ui.uiOpponent = BuildSeat(bar, "OpponentSeat", Side::right);

  ui.player1WinsLbl = BuildWinCounter(*ui.uiPlayer, Side::left);
  ui.player2WinsLbl = BuildWinCounter(*ui.uiOpponent, Side::right);
  ui.chatPopupPlayer = BuildChatBalloon(*ui.uiPlayer, Side::left);
  ui.chatPopupOpponent = BuildChatBalloon(*ui.uiOpponent, Side::right);
}

// Under the spin button, clear of the table and of the ruler.
void BuildModeIcons(Parent page, UIManager& ui) {
  // The column is 96 high, which holds two icons, 2 * 40 + 4 = 84. All four together would need
  // 172, so they start hidden and only those that fit the match are meant to show.
  Grid& column = theme::Column(page, "Mode", TopRight(30, 96, 48, 96), 4);
  const auto add = [&column](const std::string& name, const std::string& sprite) -> SceneObject& {
    SceneObject& icon = theme::Icon(column, name, Center(40, 40), sprite).object();
    icon.SetActive(false);
    return icon;
  };
  ui.eightIcon = add("EightIcon", BallSprite(8));
  ui.nineIcon = add("NineIcon", BallSprite(9));
  ui.tournomentIcon = add("TournamentIcon", "trophy");
  ui.noGuidIcon = add("NoGuidelineIcon", "no_guideline");
}

// A line of large letters on a dark band, in the middle of the table.
Label& BuildAnnouncement(Parent page, const std::string& name, const theme::TextStyle& style) {
  Label& text = theme::Value(page, name, Center(0, 46, 480, 80), style);
  text.depth = 2;
  // The band reaches 32 past the text's place at both ends, 544 in all, and hangs on the label, so
  // that showing or hiding the label takes the band along.
  Box& band = theme::Patch(text, "Band", Fill(-32, 0, -32, 0), theme::kShadeColor, 40);
  band.style.borderWidth = 2;
  band.style.border = style.color.WithAlpha(0.5f);
  band.depth = -1;
  return text;
}

void BuildAnnouncements(const GameScene& scene, Parent page) {
  Label& group = BuildAnnouncement(page, "GroupNotice", theme::kTitle.Sized(36));
  Flash(group, kGroupNoticeSeconds);
  group.object().Add<RewindWhenShown>();
  scene.ui.playerBalltypeNoticeLbl = group;

  Label& winner = BuildAnnouncement(page, "WinnerNotice", theme::kHero.Colored(theme::kGoldColor));
  // The notice is shown by activating its object. The tween starts by itself then, so whoever
  // shows it needs no call of its own.
  theme::PopIn(winner, 0.3f).playsWhenShown = true;
  scene.AddPage(winner.object(), {});
  scene.ui.winnerPopupLbl = winner;
}

// Builds two things about a low charge: a small icon that opens the popup, and a card that offers
// to recharge at once. In the card the text ends at 184, the price takes 184 to 296, and the
// button starts at 304.
void BuildChargeWarning(Parent page, HUD& hud) {
  Button& warning =
      theme::IconButton(page, "LowCharge", TopLeft(20, 88, kButtonSide, kButtonSide), "low_charge",
                        theme::Call(hud, &HUD::ShowOutOfChargePopup), theme::kWarning);
  hud.lowCharegeIcon = warning.object();

  Box& offer = theme::Card(page, "FastCharge", TopLeft(84, 112, 456, 72));
  theme::Caption(offer, "Notice", Left(16, 0, 168, 56),
                 {"Your cue is\nrunning low", "شارژ چوب شما\nرو به پایان است"},
                 theme::kSmall.Sized(18).Wrapped());
  const auto price = theme::Price(offer, "Price", Left(184, 0, 112, 32));
  theme::TextButton(offer, "Recharge", Right(12, 0, 140, 48), {"Recharge", "شارژ"}, theme::kGo,
                    theme::Call(hud, &HUD::FastRechargeCue));
  // The card lies over the table, so it takes touches on its whole face and not just on the
  // button.
  offer.object().Add<HitArea>();
  offer.object().Add<AudioSource>().clip = AudioClip::Find("mission_progress");
  hud.fastChargeLbl = price.value;
  hud.fastChargeIcon = price.icon;
  theme::FadeIn(offer);
  // The card slides in from 48 units to the left of its place. This tween is the one the HUD
  // keeps; the fade beside it is not stored.
  hud.fastChargeTween = theme::Slide(offer, {-48, 0}, {0, 0});
}

void OpenSettings(const HUD& hud) {
  // The settings are activated before Initial is called on them. BuildMatchSettings fills
  // `ingameSettings`, so it has to have run before the menu is used.
  hud.ingameSettings->object().SetActive(true);
  hud.ingameSettings->Initial();
}

void BuildMenu(const GameScene& scene, Parent page, HUD& hud) {
  SceneObject& menu = theme::Layer(page, "MatchMenu", kMenuDepth).object();
  menu.SetActive(false);
  hud.menu = menu;
  theme::FadeIn(*menu.Get<Widget>()).playsWhenShown = true;
  // One action closes the menu, shared by the blocker behind the card and by the choices.
  const theme::Action close = theme::Call(menu, &SceneObject::SetActive, false);
  theme::Blocker(menu, "Close", close, theme::kShadeColor.WithAlpha(0.4f));

  Box& card = theme::Card(menu, "Card", TopLeft(20, 84, 272, 232));
  card.object().Add<HitArea>();
  Grid& column = theme::Column(card, "Choices", Fill(16), 16);
  const auto add = [&](const theme::Text& text, const theme::Skin& skin, theme::Action action) {
    // Both actions are captured by value, because the buttons live on after this method's locals
    // are gone. The menu closes first, so that it doesn't stay open behind whatever the choice
    // brings up.
    theme::TextButton(column, text.en, Across(theme::kButtonHeight), text, skin, [close, action] {
      close();
      action();
    });
  };
  add({"Cues", "چوب‌ها"}, theme::kQuiet, theme::Call(scene.ui, &UIManager::ShowUserCueListPopup));
  add({"Settings", "تنظیمات"}, theme::kQuiet, [&hud] { OpenSettings(hud); });
  add({"Leave game", "خروج از بازی"}, theme::kWarning, theme::Call(scene.ui, &UIManager::ShowLeaveGamePopup));
}

void BuildButtons(Parent page, UIManager& ui, HUD& hud) {
  theme::IconButton(page, "MenuButton", TopLeft(20, 22, kButtonSide, kButtonSide), "menu",
                    [&hud] { hud.menu->SetActive(true); });
  hud.chatBtn = theme::IconButton(page, "ChatButton", TopLeft(84, 22, kButtonSide, kButtonSide), "chat",
                                  theme::Call(ui, &UIManager::ToggleChatList));
}

// What the page shows, with the quick chat, built in its root after the place of the shot controls.
void BuildMatchPageContent(const GameScene& scene) {
  UIManager& ui = scene.ui;
  HUD& hud = *ui.hud;
  SceneObject& page = hud.object();
  BuildTopBar(page, ui, hud);
  BuildModeIcons(page, ui);
  BuildButtons(page, ui, hud);
  BuildChargeWarning(page, hud);
  BuildAnnouncements(scene, page);
  BuildMenu(scene, page, hud);
  BuildQuickChat(scene);
}

}  // namespace

// Builds the page in two stages. The root, the HUD and the place for the shot controls are made at
// once, so that other builders can already refer to them. The content is registered as a part and
// built later. The returned widget is the place into which the caller puts the shot controls.
Widget& BuildMatchPage(const GameScene& scene) {
  UIManager& ui = scene.ui;
  SceneObject& page = theme::Frame(scene.pages, "MatchPage").object();
  page.SetActive(false);
  scene.AddPage(page, {UIState::ingame});
  HUD& hud = page.Add<HUD>();
  ui.hud = hud;
  Widget& controls = AddShotControlsPlace(page);

  // It has no particle systems: one made later than the launch would take the seeds of those after it.
  const auto part = ui.AddPart(
      "Match page", {.pages = {UIState::ingame}},
      [scene, seeds = SeedsOfItsPlace(0)] { seeds.BuildWith([&] { BuildMatchPageContent(scene); }); });
  // Ties each given field to the part that will set it. A new field that BuildMatchPageContent
  // fills belongs in one of the lists below, or it has no link to the part and may be read while
  // still empty.
  const auto fills = [&part](auto&... fields) { (fields.FilledBy(part), ...); };
  fills(ui.uiPlayer, ui.uiOpponent, ui.winnerPopupLbl, ui.playerBalltypeNoticeLbl, ui.player1WinsLbl,
        ui.player2WinsLbl, ui.inGameBetLbl, ui.practiceIcon, ui.tournomentIcon, ui.eightIcon, ui.noGuidIcon,
        ui.nineIcon, ui.chatPopupPlayer, ui.chatPopupOpponent);
  fills(hud.menu, hud.chatBtn, hud.lowCharegeIcon, hud.fastChargeLbl, hud.fastChargeIcon, hud.fastChargeTween,
        hud.eightBallRoot, hud.nineBallRoot, hud.nineBallBetLbl, hud.nineBalls, hud.nineBallsHighlights);
  // These four belong to the quick chat, which is built at the end of the same part.
  fills(ui.chatRootTween, ui.chatbgCollider, ui.chatListGrid, ui.ingameChatListScrollView);
  // The first tap on Practice or Play needs it.
  ui.BuildWhenTheMenuRests(part);
  return controls;
}

}  // namespace lumen
