// The club screen's frame: its tabs, its notices and their popup.

#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/ui_club.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"
#include "ui/widgets/ui_tab.h"

namespace lumen {
namespace {

// Adds a tab and returns its button, which also gets the title. The name identifies the tab, and
// the title is what the player reads.
Button& AddTab(UITab& tabs, const std::string& name, const theme::Text& title, theme::Action action) {
  tabs.AddTab(name, std::move(action));
  // The bar makes the button itself, so it is fetched as the last tab. This has to follow AddTab
  // directly, and the tab's object must carry a Button, as the pointer is used unchecked.
  Button& tab = *tabs.tabs.back().obj->Get<Button>();
  theme::TitleTab(tab, title);
  return tab;
}

// Both bars are given the same place in the header, so they start hidden and would cover each
// other if shown together.
UITab& AddTabBar(Widget& header, const std::string& name) {
  UITab& tabs = theme::Tabs(header, name, Center(400, 56), 192);
  tabs.object().SetActive(false);
  return tabs;
}

void BuildTabs(UIClub& club, Widget& header) {
  const theme::Text findClubs{"Find a club", "جستجوی کلاب"};
  // The bar has to be stored before its tabs are added, because the next calls reach it through
  // the club's own reference.
  club.mainTabs = AddTabBar(header, "MainTabs");
  AddTab(*club.mainTabs, "Clubs", findClubs, theme::Call(club, &UIClub::InitClubSearchPage));
  AddTab(*club.mainTabs, "Create", {"Create", "ساخت کلاب"}, theme::Call(club, &UIClub::InitCreatePage));

  club.secondTabs = AddTabBar(header, "MemberTabs");
  club.clubTabBtn =
      AddTab(*club.secondTabs, "MyClub", {"My club", "کلاب من"}, theme::Call(club, &UIClub::ShowMyClubTab));
  // Both bars have a tab named Clubs with the same title, but this one runs InitGlobalSearchPage
  // and the one in the main bar runs InitClubSearchPage.
  AddTab(*club.secondTabs, "Clubs", findClubs, theme::Call(club, &UIClub::InitGlobalSearchPage));
}

// It may lie over rows, so it has a plate and a layer of its own.
void BuildLoadingLabel(UIClub& club, Widget& body) {
  Label& label = theme::Value(theme::Layer(body, "Status", 32), "Loading", Center(272, 56), theme::kHeading,
                              "Loading...");
  label.depth = 2;
  // The plate hangs on the label, so it comes and goes with it. Its depth of -1 is below the
  // label's 2, which keeps it behind the text, and the negative insets widen it by 24 on both
  // sides.
  theme::Well(label, "Plate", Fill(-24, 0, -24, 0), 28).depth = -1;
  club.loadingLbl = label;
}

// Makes the notice's card as high as its lines need. A logo without a picture takes no room.
class FitNotice : public Component {
 public:
  static constexpr float kLogoSide = 112;
  // The part of the card's height that does not depend on the lines. It covers the column's insets
  // in BuildNoticePopup, 72 above and 96 below, and 32 more; raise it if those insets grow.
  static constexpr float kTitleAndButtons = 200;

  // Both references must be set right after the component is added, since OnLateFrame uses them
  // without a check.
  Ref<Grid> lines;
  Ref<Sprite> logo;

 protected:
  // The order matters: the logo's height is settled first, then the column is laid out, and then
  // its extent is read. Lines of 224 give a card of 424, and lines of 100 give 300. Running late
  // in the frame lets it follow texts that were changed earlier in it.
  void OnLateFrame() override {
    logo->SetHeight(logo->SpriteName().empty() ? 0 : kLogoSide);
    lines->Reposition();
    object().Get<Widget>()->SetHeight(lines->Extent().height + kTitleAndButtons);
  }
};

// The popup is a shell for several notices: its title, lines and button captions are empty here,
// and the club keeps a reference to each of them to fill in.
void BuildNoticePopup(const GameScene& scene, UIClub& club) {
  const auto popup = theme::Popup(scene.popups, "ClubNotice", {}, {680, 424});
  club.noticePopup = popup.root;
  club.noticePopupTitleLbl = theme::Value(popup, "Title", AcrossTop(20, 44, 32), theme::kTitle);

  Grid& lines = theme::Column(popup, "Lines", Fill(40, 72, 40, 96), 12, 0.5f);
  club.noticePopupClubIcon = theme::Icon(lines, "Logo", Center(FitNotice::kLogoSide, FitNotice::kLogoSide));
  club.noticePopupClubNameLbl = theme::Value(lines, "ClubName", Across(36), theme::kMoney);
  // The height of 0 is a start value, as the style lets the label grow with its text. FitNotice
  // then counts the grown height.
  club.noticePopupNotice1Lbl = theme::Value(lines, "Info", Across(0), theme::kBody.Sized(22).GrowingTall());
  club.noticePopupNotice2Lbl =
      theme::Value(lines, "Details", Across(0), theme::kNote.Sized(20).GrowingTall());
  // It has to sit on the card's object, because it resizes the Widget of the object that it
  // belongs to.
  FitNotice& fit = popup.card.object().Add<FitNotice>();
  fit.lines = lines;
  fit.logo = club.noticePopupClubIcon;

  // The indexes below follow the order of this list, so a button that is put in or moved here
  // shifts them. The actions are null, so what a press does has to be attached through the club's
  // references.
  const auto buttons = theme::ButtonRow(popup, {{{}, theme::kGo, nullptr, "Accept"},
                                                {{}, theme::kQuiet, nullptr, "Cancel"},
                                                {{}, theme::kWarning, nullptr, "Leave"}});
  club.noticePopupAcceptBtn = buttons[0];
  club.noticePopupCancelBtn = buttons[1];
  club.noticePopupLeaveBtn = buttons[2];
}

void SetUnlockTexts(UIClub& club) {
  club.openClubTitleEn = "Unlocked!";
  club.openClubTitleFa = "باز شد!";
  club.openClubMainTitleEn = "Clubs";
  club.openClubMainTitleFa = "کلاب‌ها";
  club.openClubNoticeEn = "Join a club, or found your own, and climb the leagues together.";
  club.openClubNoticeFa =
      "عضو یک کلاب شوید یا کلاب خود را بسازید و با هم در لیگ‌ها بالا بروید.";
  club.openClubConfirmLblEn = "See the clubs";
  club.openClubConfirmLblFa = "دیدن کلاب‌ها";
}

}  // namespace

// The club component is created before the parts, because each builder stores its widgets in it.
// The pages share one body, and the search, create and own club pages start hidden there.
void BuildClubScreen(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page = FullScreen(
      scene.screens, "ClubScreen", {"Clubs", "کلاب‌ها"}, [&ui] { ui.Switch(UIState::mainmenu); },
      LeftBy::back);
  scene.AddPage(page.root, {UIState::club});
  UIClub& club = page.root.Add<UIClub>();
  ui.club = club;

  BuildTabs(club, page.header);
  // The balance is one more entry in the manager's list of coin counters, so it is added to the
  // list and does not replace what is there.
  ui.coinCountLbls.emplace_back(theme::MoneyPill(page.header, "Balance", Right(40, 0, 208, 44), "coin")
                                    .value.object()
                                    .Add<UILabelCounter>());
  BuildMyClubPage(scene, club, page.body);
  BuildClubSearchPage(club, page.body);
  BuildCreateClubPage(club, page.body);
  BuildLoadingLabel(club, page.body);
  BuildEditClubPopup(scene, club);
  BuildNoticePopup(scene, club);
  SetUnlockTexts(club);
}

}  // namespace lumen
