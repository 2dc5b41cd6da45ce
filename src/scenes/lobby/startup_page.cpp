// The page that shows until the player is logged in, with the terms and the ban.

#include "scenes/lobby/shell_screens.h"
#include "servicelib/console.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "social/ui_chat.h"
#include "startup/popups.h"
#include "startup/startup.h"
#include "ui/text/localizer.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Above every message, a forced update's too.
constexpr int kBanSortingOrder = 20;

// The Persian list below holds the same seven tips in the same order. Add, remove or move a tip in
// both, so that an index keeps its meaning in either language.
const std::vector<std::string> kTips = {
    "Hit the cue ball low to draw it back.",        "A soft shot leaves the cue ball where you want it.",
    "In 9-ball, always hit the lowest ball first.", "After a foul you may put the cue ball anywhere.",
    "Victory boxes hold pieces of better cues.",    "The wheel has a free spin for you every day.",
    "Think one shot ahead: position wins games.",
};
const std::vector<std::string> kTipsFa = {
    "برای برگرداندن توپ سفید، پایین آن را بزنید.",
    "ضربه آرام، توپ سفید را همان جایی که می‌خواهید نگه می‌دارد.",
    "در ۹ توپ، همیشه اول به کوچک‌ترین شماره بزنید.",
    "پس از خطای حریف، توپ سفید را هر جا که بخواهید بگذارید.",
    "جعبه‌های پیروزی تکه‌هایی از چوب‌های بهتر دارند.",
    "گردونه هر روز یک چرخش رایگان برای شما دارد.",
    "یک ضربه جلوتر را ببینید: جای توپ سفید بازی را می‌برد.",
};

// The tip borrows the chat's balloon component, which needs just a label for the text and a tween
// for its appearance. The label stays empty here, since the tips themselves are handed to the
// start-up component.
void BuildTip(UIManager& ui, theme::Parent stage) {
  Box& balloon = theme::Well(stage, "Tip", Top(0, 536, 720, 56), 28);
  UIChat& tip = balloon.object().Add<UIChat>();
  tip.msgLbl = theme::Value(balloon, "Text", Fill(24, 0, 24, 0), theme::kBody.Colored(theme::kQuietColor));
  tip.rootTween = theme::FadeIn(balloon, 0.4f);
  ui.tip = tip;
}

// The startup component is passed in because the offline button calls it. From the top, the logo
// ends at 336 where the name begins, the connection notice takes 432 to 520, and the tip starts at
// 536.
void BuildPage(const GameScene& scene, Startup& startup) {
  UIManager& ui = scene.ui;
  const auto page = theme::Page(scene.screens, "StartupPage");
  ui.startupRoot = page.root;
  scene.AddPage(page.root, {UIState::startup});
  theme::Icon(page, "Logo", Top(0, 64, 272, 272), "logo");
  theme::Caption(page, "Name", Top(0, 336, 800, 88), {"Lumen Pool", "لومن پول"}, theme::kHero.Sized(68));

  Widget& loading = theme::Frame(page, "Connecting", Top(0, 432, 400, 88));
  theme::Spinner(loading, "Spinner", Top(0, 0, 44, 44));
  theme::Caption(loading, "Text", AcrossBottom(8, 28), {"Connecting...", "در حال اتصال..."},
                 theme::kNote.Sized(20));
  // The spinner and its text are stored as one object, apart from the tip, so that the notice can
  // be hidden while the rest of the page stays.
  ui.LoadingRoot = loading.object();
  BuildTip(ui, page);
  theme::TextButton(page, "PlayOffline", Bottom(0, 40, 240, 56), {"Play offline", "بازی آفلاین"},
                    theme::kQuiet, theme::Call(startup, &Startup::StartOffline));
}

// Built among the messages and not among the popups. Its three buttons, to read, quit and accept,
// go to one component, which the UI manager keeps.
void BuildTerms(const GameScene& scene) {
  const auto popup = theme::Popup(scene.messages, "TermsPopup",
                                  {"Welcome to Lumen Pool", "به لومن پول خوش آمدید"}, {720, 384});
  UIPrivacyPolicyPopup& terms = popup.root.Add<UIPrivacyPolicyPopup>();
  // The address is read once, while the popup is built, so the service settings have to be
  // available before BuildStartup runs.
  terms.privacypolicyUrl = Services::setting().privacyPolicyUrl;
  theme::Caption(
      popup, "Notice", AcrossTop(80, 112, 48),
      {"To play online, the game keeps your profile and your results on its server. Please read and "
       "accept the terms of use and the privacy policy.",
       "برای بازی آنلاین، نمایه و نتیجه‌های شما روی سرور بازی نگهداری می‌شود. لطفا شرایط استفاده و "
       "سیاست حریم خصوصی را بخوانید و بپذیرید."},
      theme::kBody.Sized(22).Wrapped());
  theme::TextButton(popup, "Policy", Top(0, 208, 320, 48), {"Read the terms", "خواندن شرایط"}, theme::kSky,
                    theme::Call(terms, &UIPrivacyPolicyPopup::OpenPrivacypolicyLink));
  theme::ButtonRow(
      popup,
      {{{"Quit", "خروج"}, theme::kQuiet, theme::Call(terms, &UIPrivacyPolicyPopup::Quit)},
       {{"Accept", "می‌پذیرم"}, theme::kGo, theme::Call(terms, &UIPrivacyPolicyPopup::Accept)}});
  scene.ui.privacyPolicyPopup = terms;
}

void BuildBan(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.messages, "BanPopup", {"Account suspended", "حساب شما مسدود است"}, {640, 336});
  popup.panel.sortingOrder = kBanSortingOrder;
  UIBanPopup& ban = popup.root.Add<UIBanPopup>();
  theme::Icon(popup, "Icon", Top(0, 80, 64, 64), "lock", theme::kWarningColor);
  // The notice stops 80 above the popup's lower edge, and the id takes 28 to 68 there, so a long
  // text wraps without running into it.
  ban.noticeLbl = theme::Value(popup, "Notice", Fill(40, 152, 40, 80), theme::kBody.Sized(22).Wrapped());
  // One label for both languages, because the backend may send a notice of its own.
  Localizer::Instance()->OnChange.Add(&ban, [&ban](Languege language) {
    ban.noticeLbl->SetText(
        language == Languege::fa
            ? theme::Persian("بازی با این حساب ممکن نیست. هنگام تماس با ما شناسه زیر را بنویسید.")
            : "This account may no longer play. Quote the id below when you write to us.");
  });
  ban.idLbl = theme::Value(popup, "Id", AcrossBottom(28, 40, 40), theme::kMoney);
  scene.ui.banPopup = ban;
}

}  // namespace

// Creates the console and the start-up component as scene objects of their own, outside the page,
// so they don't depend on it being shown. The component has to come before BuildPage, which binds
// the offline button to it.
void BuildStartup(const GameScene& scene) {
  Console& console = Scene::Add("Console").Add<Console>();
  Startup& startup = Scene::Add("Startup").Add<Startup>();
  startup.console = console;
  // The console is attached all the same, but starts disabled.
  startup.enable_console = false;
  startup.tips = kTips;
  startup.tips_fa = kTipsFa;
  scene.game.startup = startup;
  BuildPage(scene, startup);
  BuildTerms(scene);
  BuildBan(scene);
}

}  // namespace lumen
