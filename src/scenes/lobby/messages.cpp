// The shell's popups: messages, the notice of a match, and those about the connection, leaving and rating.

#include "match/ui_connecting_popup.h"
#include "scenes/lobby/shell_screens.h"
#include "session/game_manager.h"
#include "startup/popups.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

// The match notice has a layer at 60 and the loading cover one at 200. A layer that belongs
// between them needs a depth from 61 to 199.
constexpr int kNoticeDepth = 60;
constexpr int kLoadingDepth = 200;

// Leaves 80 at the top for the popup's title and 104 at the bottom for its buttons. In the leave
// popup, which is 280 tall, that gives the notice 280 - 80 - 104 = 96.
const Place kMessagePlace = Fill(40, 80, 40, 104);
const theme::TextStyle kMessageStyle = theme::kBody.Sized(24).Wrapped();

// Builds an empty shell that serves both for the main popup and for the copies stacked on it. The
// title, the message and the buttons have no words yet; UIPopup gets references to all of them, to
// be filled for each message.
UIPopup& BuildMessagePopup(theme::Parent parent, const std::string& name) {
  const auto parts = theme::Popup(parent, name, {}, {720, 340});
  // The popup's routines go on after it has closed, so it only fades.
  parts.tween.playsWhenShown = parts.tween.deactivatesAfterReverse = false;
  UIPopup& popup = parts.root.Add<UIPopup>();
  popup.panel = parts.panel;
  popup.tween = parts.tween;
  popup.bgCollider = parts.blocker.object();

  Grid& words = theme::Column(parts, "Words", Fill(40, 24, 40, 96), 8, 0.5f);
  // English and Persian have separate labels, here and for the message, so each language can be
  // set on its own.
  popup.titleLbl = theme::Value(words, "Title", Across(44), theme::kTitle);
  popup.titleLblFa = theme::Value(words, "TitleFa", Across(44), theme::kTitle);
  popup.msgLbl = theme::Value(words, "Message", Across(160), kMessageStyle);
  popup.msgLblFa = theme::Value(words, "MessageFa", Across(160), kMessageStyle);

  // The buttons come back in the order in which they are listed, and the lines below pick them by
  // index. Moving a row here without changing the indexes would, for example, give the Accept role
  // to the Cancel button.
  const auto buttons = theme::ButtonRow(parts, {{{}, theme::kQuiet, nullptr, "Close"},
                                                {{}, theme::kQuiet, nullptr, "Cancel"},
                                                {{}, theme::kGo, nullptr, "Accept"},
                                                {{}, theme::kGo, nullptr, "Ok"}});
  popup.closeBtn = buttons[0];
  popup.cancelBtn = buttons[1];
  popup.acceptBtn = buttons[2];
  popup.okBtn = buttons[3];
  // ButtonRow returns only the buttons, so the grid that lays them out is found by going up from
  // the first one.
  popup.grid = buttons[0]->object().GetInParents<Grid>();
  return popup;
}

void BuildMatchNotice(UIPopupManager& manager, theme::Parent parent) {
  // The corner radius of 22 is half the height of 44, so the ends are full half circles. Change
  // the two together.
  Box& pill = theme::Patch(theme::Layer(parent, "Notices", kNoticeDepth), "MatchNotice",
                           Bottom(0, 8, 720, 44), Color::Rgb(0x070D18, 0.88f), 22);
  pill.style.borderWidth = 1.5f;
  pill.style.border = theme::kLineColor;
  manager.ingameNoticeLbl = theme::Value(pill, "Text", Fill(24, 2, 24, 2), theme::kHeading.Sized(20));
  manager.inGameNoticeTween = theme::PopIn(pill);
}

// The main popup is built at once and kept, while further ones are made from the template when
// they are asked for.
void BuildPopupManager(const GameScene& scene) {
  UIPopupManager& manager = theme::Frame(scene.messages, "PopupManager").object().Add<UIPopupManager>();
  manager.mainPopup = BuildMessagePopup(manager, "MessagePopup");
  // Captures nothing, so it can be called long after this function has returned.
  manager.mainPopupPrefab = [](SceneObject& parent) -> UIPopup& {
    UIPopup& copy = BuildMessagePopup(parent, "StackedPopup");
    // Marks only the stacked copies. The main popup must stay, since the manager holds on to it.
    copy.disposable = true;
    return copy;
  };
  // The manager is passed twice, first as the owner of the references and then as the parent of
  // the notice.
  BuildMatchNotice(manager, manager);
  scene.ui.popup = manager;
}

// One popup for two cases, a missing connection and a full server. Both notices lie in the same
// place, so only one of them may be active at a time; the manager gets both objects for that.
void BuildNoNetwork(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto popup = theme::Popup(scene.messages, "NoNetworkPopup", {"Not connected", "ارتباط برقرار نیست"});
  theme::Icon(popup, "Icon", Top(0, 80, 64, 64), "warning", theme::kWarningColor);
  // Starts 8 below the icon, which reaches from 80 to 144.
  const Place words = Fill(40, 152, 40, 104);
  ui.noNetworkNotice =
      theme::Caption(popup, "NoNetwork", words,
                     {"The game cannot reach its server. Check your connection and try again.",
                      "بازی به سرور دسترسی ندارد. اینترنت خود را بررسی و دوباره تلاش کنید."},
                     kMessageStyle)
          .object();
  ui.serverFullNotice = theme::Caption(popup, "ServerFull", words,
                                       {"Every table is taken right now. Please try again in a moment.",
                                        "همه میزها پر است. لطفا کمی بعد دوباره تلاش کنید."},
                                       kMessageStyle)
                            .object();
  theme::ButtonRow(
      popup, {{{"Try again", "تلاش دوباره"}, theme::kGo, theme::Call(scene.game, &GameManager::Reconnect)}});
  // Only hides the popup and does not try to connect again.
  theme::CloseButton(popup, theme::Call(popup.root, &SceneObject::SetActive, false));
  ui.noNetworkPopup = popup.root;
}

void BuildConnecting(const GameScene& scene) {
  const auto popup = theme::Popup(scene.messages, "ConnectingPopup", {}, {520, 280});
  // Added before the buttons, because Cancel is bound to this component.
  UIConnectingPopup& connecting = popup.root.Add<UIConnectingPopup>();
  theme::Spinner(popup, "Spinner", Top(0, 32, 64, 64));
  // The spinner ends at 32 + 64 = 96, so the words start 16 below it. Both languages use this
  // place, and the component gets the two objects so that it can show one of them.
  const Place words = AcrossTop(112, 48, 32);
  connecting.noticeEn =
      theme::Value(popup, "Notice", words, kMessageStyle, "Connecting to the hall...").object();
  connecting.noticeFa =
      theme::Value(popup, "NoticeFa", words, kMessageStyle, theme::Persian("در حال اتصال به سالن..."))
          .object();
  theme::ButtonRow(
      popup,
      {{{"Cancel", "انصراف"}, theme::kQuiet, theme::Call(connecting, &UIConnectingPopup::CancelConnection)}});
  scene.ui.connectingPopup = connecting;
}

void BuildLeaveGame(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.messages, "LeaveGamePopup",
                   {"Leave the game?", "از بازی خارج می‌شوید؟"}, {640, 280});
  scene.ui.leaveGamePopup = popup.root;
  // Has no text of its own. The words are set through the manager before the popup asks.
  scene.ui.leaveGameNoticeLbl = theme::Value(popup, "Notice", kMessagePlace, kMessageStyle);
  // The popup is hidden first, so it is already gone when LeaveGame starts to take the match
  // apart.
  const theme::Action leave = [&game = scene.game, &root = popup.root] {
    root.SetActive(false);
    game.LeaveGame();
  };
  theme::ButtonRow(
      popup,
      {{{"Stay", "می‌مانم"}, theme::kQuiet, theme::Call(popup.root, &SceneObject::SetActive, false)},
       {{"Leave", "خروج"}, theme::kWarning, leave}});
}

// This popup goes under `scene.popups`, while the others in this group go under `scene.messages`.
void BuildRating(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.popups, "RatePopup", {"Enjoying Lumen Pool?", "از لومن پول راضی هستید؟"});
  RatePopup& rate = popup.root.Add<RatePopup>();
  Grid& stars = theme::Row(popup, "Stars", AcrossTop(88, 64), 8);
  // The stars are plain pictures without a tap action. The player gives no rating here; the Rate
  // button opens the page for that.
  for (int star = 0; star < 5; ++star) theme::Icon(stars, "Star", Center(64, 64), "star");
  theme::Caption(popup, "Notice", Fill(40, 160, 40, 104),
                 {"A rating helps other players find the game.",
                  "امتیاز شما به دیده شدن بازی کمک می‌کند."},
                 kMessageStyle);
  theme::ButtonRow(
      popup,
      {{{"Later", "بعدا"}, theme::kQuiet, theme::Call(rate, &RatePopup::Close)},
       {{"Rate", "امتیاز می‌دهم"}, theme::kGold, theme::Call(rate, &RatePopup::OpenRatePage)}});
  scene.ui.ratePopup = rate;
}

void BuildOverlays(const GameScene& scene) {
  UIManager& ui = scene.ui;
  Panel& loading = theme::Layer(scene.messages, "Loading", kLoadingDepth);
  // The cover starts inactive. Its blocker fills the layer, so it would otherwise lie over the
  // whole shell from the start.
  loading.object().SetActive(false);
  theme::Blocker(loading, "Blocker");
  Box& card = theme::Card(loading, "Card", Center(400, 200));
  theme::Spinner(card, "Spinner", Top(0, 32, 72, 72));
  ui.loading = loading.object();
  ui.loadingTile = theme::Value(card, "Title", AcrossBottom(32, 40, 24), theme::kHeading.Sized(26));

  // Over the pages and the frame, under every screen and popup.
  Box& blocker = theme::Blocker(scene.frame, "BackgroundBlocker");
  theme::FadeIn(blocker);
  // The manager gets the object, so it can put this one blocker behind whichever screen is open.
  ui.bgCollider = blocker.object();
}

}  // namespace

// The order counts among those that share a parent, as what is built later lies on top. The popup
// manager comes after the leave and connection popups, so a message can appear over them.
void BuildMessages(const GameScene& scene) {
  BuildRating(scene);
  BuildLeaveGame(scene);
  BuildConnecting(scene);
  BuildNoNetwork(scene);
  BuildPopupManager(scene);
  BuildOverlays(scene);
}

}  // namespace lumen
