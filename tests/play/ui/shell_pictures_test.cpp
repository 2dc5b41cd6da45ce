// Walks through the shell's pages and popups in each language and screen shape, and photographs them.

#include <gmock/gmock.h>

#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/looks.h"
#include "support/play_test.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen::test {
namespace {

// Runs both walks once for each entry of kLooks, which sets the phone's language and options and
// lends its name to the pictures. Taps, or calls into the phone, bring up one page or popup after
// another, and Photograph takes it once it rests; CheckPage also demands that no text on it is
// cramped. The steps lean on one another, since a tap needs the page or popup the step before left
// open.
class ShellPictures : public PlayTest, public testing::WithParamInterface<Look> {
 protected:
  ShellPictures() : phone(StartAtMainMenu(*this, GetParam().language, GetParam().Options())) {}

  void Photograph(const std::string& name) {
    RunFor(0.4s);
    phone.Photograph("lobby/" + name + "_" + GetParam().name);
  }

  void CheckPage(const std::string& name) {
    Photograph(name);
    EXPECT_THAT(phone.Run([] { return CrampedTexts(); }), testing::IsEmpty()) << name;
  }

  Phone& phone;
};

TEST_P(ShellPictures, Pages) {
  // Looks of this width keep the wallet and name they start with. The others get amounts of eleven
  // and ten digits, so that CheckPage meets long texts.
  if (GetParam().width != 1280) {
    SetWallet(phone, 98'765'432'100, 1'234'567'890);
    phone.Run([] {
      // As long as the name field takes, in the widest letters.
      GameManager::instance->profile->name = "MMMMMMMMMMMMWWWWWWWWWWWW";
      // The name was set straight in the profile, so the shell must be told to show it.
      UIManager::instance->UpdateUI(GameManager::instance->profile);
    });
  }
  CheckPage("main_menu");
  phone.Tap("More");
  CheckPage("submenu");
  phone.Tap("AllGames");
  CheckPage("mode_selection");
  phone.Tap("Tournaments");
  CheckPage("tournaments");
  // Back by the way the player came: the choice of a game, "More", the main menu.
  for (int step = 0; step < 3; ++step) phone.Tap("Footer/Back");
  phone.Tap("OneOnOne");
  Photograph("mode_cards");
  // Several cards carry these buttons, so Near picks the card. Turning two different ones puts the
  // rules and the rewards in one picture.
  phone.Tap(Target("ShowRules").Near("Harbour Club"));
  phone.Tap(Target("ShowRewards").Near("Lantern Room"));
  Photograph("mode_card_sides");
  phone.Tap("Footer/Back");
  phone.Tap("NineBall");
  CheckPage("nine_ball");
  phone.Tap("ModeCard/Play");
  Photograph("bet_chooser");
}

TEST_P(ShellPictures, Popups) {
  phone.Run([] {
    const bool isFarsi = GameManager::instance->IsFarsi();
    // All the buttons at once, with a long message, make the fullest popup.
    UIManager::instance->popup->ShowPopup(
        false,
        {.title = isFarsi ? "سالن" : "The hall",
         .msg =
             isFarsi
                 ? "حریف شما درخواست را نپذیرفت، دوباره تلاش می‌کنید؟"
                 : "Your opponent did not take up the challenge. Would you like to try again?",
         .okBtn = true,
         .acceptBtn = true,
         .cancelBtn = true,
         .okTitle = isFarsi ? "باشه" : "Ok",
         .acceptTitle = isFarsi ? "قبول" : "Accept",
         .cancelTitle = isFarsi ? "انصراف" : "Cancel",
         .closeTitle = isFarsi ? "بستن" : "Close",
         .closeBtn = true});
  });
  Photograph("message");
  phone.Tap("MessagePopup/Close");

  phone.Run([] { UIManager::instance->ShowRatePopup(); });
  Photograph("rating");
  phone.Tap("Rate");
  EXPECT_THAT(phone.OpenedUrls(), testing::ElementsAre("https://lumenpool.example/rate"));
  // Coming back from the browser logs in again.
  RunFor(0.5s);

  phone.Run([] { UIManager::instance->ShowLeaveGamePopup(); });
  Photograph("leave_game");
  phone.Tap("Stay");

  phone.Run([] { UIManager::instance->ShowLoading(true, "Loading"); });
  Photograph("loading");
  EXPECT_FALSE(phone.CanTap("Practice"));
  phone.Run([] { UIManager::instance->ShowLoading(false, ""); });

  // The phone stays offline after the popup is closed, which is what the last page shows.
  phone.Run([] { GameManager::IsConnect(false); });
  Photograph("no_network");
  phone.Tap("NoNetworkPopup/Close");
  CheckPage("offline");
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ShellPictures, testing::ValuesIn(kLooks),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace lumen::test
