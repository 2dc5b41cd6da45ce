// The managers of clubs, boards and chat, the social page and the report popup.

#include "scenes/social/social_screens.h"

#include "economy/shop.h"
#include "scenes/social/social_parts.h"
#include "social/club.h"
#include "social/leaderboard.h"
#include "social/social_manager.h"
#include "social/ui_report_popup.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr char kChannelLink[] = "https://lumenpool.example/fa/community";
constexpr char kChannelLinkEn[] = "https://lumenpool.example/community";

// Puts the three managers into the scene and links the social one to the shop.
void BuildManagers() {
  Scene::Add("Club").Add<Club>();
  Scene::Add("Leaderboard").Add<Leaderboard>();
  SocialManager& social = Scene::Add("SocialManager").Add<SocialManager>();
  social.socialChannelLink = kChannelLink;
  social.socialChannelLinkEn = kChannelLinkEn;
  // The search includes hidden objects, and its result is used at once, so the shop's manager must
  // be in the scene before this runs.
  Scene::FindFirst<Shop>(Hidden::include)->social = social;
}

// Three tiles in a row, on a page that is left by its Back button and shown for the social state.
void BuildSocialPage(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page = FullScreen(
      scene.screens, "SocialPage", {"Community", "انجمن"}, [&ui] { ui.BackToLobby(); }, LeftBy::back);
  scene.AddPage(page.root, {UIState::social});
  Social& social = page.root.Add<Social>();
  social.socialChannelLink = kChannelLinkEn;

  // Three tiles of 384 and two gaps of 24 make 1200, exactly the width of the body. A fourth tile
  // would need narrower ones.
  Grid& row = theme::Row(page.body, "Tiles", Across(400), 24);
  // Makes one tile and returns its button, so that the caller can pass it on to NeedsNetwork. The
  // English title doubles as the object's name, so titles in this row should differ. The row is
  // captured by reference, which holds because the lambda is only called inside this function.
  const auto add = [&row](const theme::Text& title, const theme::Text& line, const theme::Skin& skin,
                          const std::string& art, theme::Action onTap) -> Button& {
    Box& card = theme::Card(row, title.en, Center(384, 400), skin);
    theme::Icon(card, "Art", Top(0, 72, 136, 136), art);
    theme::Caption(card, "Title", AcrossTop(248, 48, 24), title, theme::kTitle);
    theme::Caption(card, "Line", AcrossTop(300, 64, 32), line, theme::kBody.Wrapped().FromTop());
    return theme::Tappable(card, std::move(onTap));
  };
  add({"Our channel", "کانال ما"}, {"News and events, in your browser", "خبرها و رویدادها، در مرورگر شما"},
      theme::kSky, "friends", theme::Call(social, &Social::OpenSocialChannel));
  scene.NeedsNetwork(add({"Chat packs", "بسته‌های گفتگو"},
                         {"More to say at the table", "حرف‌های تازه برای سر میز"},
                         theme::kTeal, "chat", [&ui] { ui.GoTo(Shortcut::social); }));
  scene.NeedsNetwork(add({"Clubs", "کلاب‌ها"},
                         {"Climb the leagues together", "با هم در لیگ‌ها بالا بروید"},
                         theme::kPlum, "club icon", [&ui] { ui.GoTo(Shortcut::club); }));
}

// Builds the popup and hands its component to the shell, through which other screens reach it.
void BuildReportPopup(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.popups, "ReportPopup", {"Send a report?", "گزارش ارسال شود؟"}, {600, 328});
  // It is also opened from a profile, which is a popup itself.
  popup.panel.depth += 10;
  UIReportPopup& report = popup.root.Add<UIReportPopup>();
  scene.ui.reportPopup = report;
  theme::Icon(popup, "Icon", Top(0, 84, 72, 72), "warning", theme::kWarningColor);
  theme::Caption(popup, "Notice", AcrossTop(164, 64, 48),
                 {"Tell us about an offensive name or unfair play.",
                  "نام نامناسب یا بازی ناجوانمردانه را به ما خبر دهید."},
                 theme::kBody.Wrapped());
  // The last entry of a button names its object. Cancel is thus called Close, the name that
  // FullScreen also gives to the way out of a screen lying over a page.
  theme::ButtonRow(
      popup,
      {{{"Cancel", "انصراف"}, theme::kQuiet, theme::Call(report, &UIReportPopup::Close), "Close"},
       {{"Report", "گزارش"}, theme::kWarning, theme::Call(report, &UIReportPopup::Confirm), "Confirm"}});
}

// The builder that BuildSocial defers. The pickers and the report popup come after the club screen
// and the leaderboard, so code that builds those two must not read the picker or report fields of
// the shell yet; a tap handler that reads them later can.
void BuildSocialScreens(const GameScene& scene) {
  BuildSocialPage(scene);
  BuildClubScreen(scene);
  BuildLeaderboardPage(scene);
  BuildPickers(scene);
  BuildReportPopup(scene);
}

}  // namespace

// The managers and the chat pack builder are set up at once, because they are needed without any
// social page being open. The screens wait.
void BuildSocial(const GameScene& scene) {
  BuildManagers();
  WireChatPacks(scene);
  UIManager& ui = scene.ui;
  // The fields after the builder are shell references that the deferred build fills, among them
  // the report popup and the three pickers. When the builder starts to fill another such field,
  // add it here too.
  scene.Later("the social screens", {.pages = {UIState::social, UIState::club, UIState::leaderboard}},
              BuildSocialScreens, ui.club, ui.leaderboard, ui.reportPopup, ui.selectLeaguePopup,
              ui.selectCountryPopup, ui.clubSelectLogoPopup);
}

}  // namespace lumen
