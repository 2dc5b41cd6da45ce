// Screens built when they are first shown: what happened before shows on them, and a part that strays from
// what it said it builds is refused.

#include <gmock/gmock.h>

#include "economy/cue.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/offers_on_show.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/ui_club.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "support/play_test.h"
#include "table/player_controller.h"
#include "ui/optional_parts.h"
#include "ui/shop/offer_pages.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

UIManager& Ui() { return *UIManager::instance; }

class ScreenParts : public PlayTest {
 protected:
  bool ClubsBuilt() {
    return phone.Run([] { return static_cast<bool>(Ui().club.Built()); });
  }

  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(ScreenParts, AScreenBuiltLateShowsTheNetworkAndTheBalanceOfItsMoment) {
  phone.Run([] { GameManager::instance->Disconnect(); });
  WaitForPage(*this, phone, UIState::mainmenu);
  EXPECT_FALSE(ClubsBuilt());
  // Offline, the way there is closed, but a page switch may still lead there.
  phone.Run([] { Ui().Switch(UIState::social); });
  RunFor(0.5s);
  EXPECT_TRUE(ClubsBuilt());
  EXPECT_TRUE(phone.CanTap("Our channel"));
  phone.Tap("Chat packs/Offline");
  EXPECT_TRUE(phone.Sees("cannot reach its server"));
  phone.Tap("NoNetworkPopup/Close");
  phone.Back();

  phone.Tap("Reconnect");
  WaitForMainMenu(phone);
  SetWallet(phone, 4321, 20);
  phone.Tap("Clubs");
  EXPECT_EQ(phone.TextOf("ClubScreen/Balance"), "4 321");
}

TEST_F(ScreenParts, AWheelBuiltDuringTheCountdownToAFreeSpinShowsIt) {
  phone.Run([] {
    GameManager::instance->profile->data.spinCount = 0;
    GameManager::instance->spinGame->StartTimer();
  });
  RunFor(1.5s);
  EXPECT_FALSE(phone.Run([] { return static_cast<bool>(Ui().spinGame.Built()); }));
  // Before the countdown's next tick.
  EXPECT_TRUE(phone.Run([] {
    Ui().Switch(UIState::spin);
    return GameManager::instance->spinGame->timerLbl->object().IsActive();
  }));
  EXPECT_THAT(phone.TextOf("SpinNow/FreeSpinIn"), testing::MatchesRegex(".*[0-9].*"));
}

TEST_F(ScreenParts, AreBuiltByTheFirstUseOfTheirFieldsButNotByAskingWhetherTheyAre) {
  EXPECT_FALSE(phone.Run([] {
    Tell(Ui().club.Built(), &UIClub::Close);
    return static_cast<bool>(Ui().club.Built());
  }));
  // Told before it was ever shown, the screen hears it and lies hidden under the main menu.
  EXPECT_TRUE(phone.Run([] {
    Ui().club->HideAdvanceFilters();
    return !Ui().club->object().IsActive() && Ui().state == UIState::mainmenu;
  }));
}

TEST_F(ScreenParts, TheTableIsBuiltWhenFirstUsedAndShowsTheCueChosenBefore) {
  const int shownWidth = phone.Run([] {
    CueManager& cues = *CueManager::instance;
    if (GameManager::instance->controller.Built() || cues.currentCue.Built()) return -1;
    const auto cue = GameManager::instance->profile->data.cue->Copy();
    cue->downloadedTexture = Texture::Create(7, 2);
    cues.SetCueVisuals(cue);
    return cues.currentCue->meshRenderer->material->mainTexture->Width();
  });
  EXPECT_EQ(shownWidth, 7);
  EXPECT_TRUE(phone.Run([] { return static_cast<bool>(GameManager::instance->controller.Built()); }));
  // The menu does not show it.
  EXPECT_FALSE(phone.Run([] { return GameManager::instance->controller->IsEnabled(); }));
  phone.Tap("Practice");
  WaitForPage(*this, phone, UIState::ingame);
  EXPECT_TRUE(phone.Run([] { return GameManager::instance->controller->IsEnabled(); }));
}

TEST_F(ScreenParts, TheTableIsBuiltAheadOnceTheMainMenuRests) {
  const auto built = [this] {
    return phone.Run([] { return static_cast<bool>(GameManager::instance->controller.Built()); });
  };
  phone.Run([] { Ui().Switch(UIState::shop); });
  RunFor(1.5s);
  EXPECT_FALSE(built());
  phone.Run([] { Ui().Switch(UIState::mainmenu); });
  RunFor(0.5s);
  EXPECT_FALSE(built());
  RunFor(1s);
  EXPECT_TRUE(built());
}

// Those of the match page, its quick chat, the versus page, the gifts and the offers that are built.
std::vector<std::string> BuiltParts(Phone& phone) {
  return phone.Run([] {
    const UIManager& ui = Ui();
    std::vector<std::string> built;
    if (ui.uiPlayer.Built()) built.emplace_back("match page");
    if (ui.chatListGrid.Built()) built.emplace_back("quick chat");
    if (ui.vsLbl.Built()) built.emplace_back("versus");
    if (ui.freeRewards.Built()) built.emplace_back("gifts");
    if (ui.offerPopup.Built()) built.emplace_back("offers");
    return built;
  });
}

bool IsBuilt(Phone& phone, const std::string& part) {
  return std::ranges::count(BuiltParts(phone), part) > 0;
}

TEST_F(ScreenParts, TheMatchPagesTheGiftsAndTheOffersWaitUntilTheyAreNeeded) {
  // The login's offers came, and the menu offers them.
  EXPECT_TRUE(phone.Shows("Footer/Offer"));
  EXPECT_THAT(BuiltParts(phone), testing::IsEmpty());
  // The first tap on Play or Practice needs the pages of the match; the gifts and the offers wait for their
  // buttons.
  RunFor(1.5s);
  EXPECT_THAT(BuiltParts(phone), testing::ElementsAre("match page", "quick chat", "versus"));
}

TEST_F(ScreenParts, TheGiftsBuiltLateShowTheCountdownAndTheBadgeOfBefore) {
  // The daily coins are taken before the page is ever built.
  EXPECT_TRUE(phone.Shows("Gift/Badge"));
  phone.Run([] { FreeRewards::instance->CollectDailyFreeCoin(); });
  RunFor(2s);
  EXPECT_FALSE(IsBuilt(phone, "gifts"));
  EXPECT_TRUE(phone.Shows("Gift/Badge"));

  phone.Tap("Footer/Gift");
  EXPECT_FALSE(phone.Shows("Gift/Badge"));
  EXPECT_FALSE(phone.Shows("DailyCoins/Claim"));
  EXPECT_THAT(phone.TextOf("DailyCoins/Countdown"), testing::MatchesRegex("[0-9]+h [0-9]+m [0-9]+s"));
  EXPECT_TRUE(phone.Shows("DailyCash/Claim"));
  EXPECT_FALSE(phone.Shows("DailyCash/Countdown"));
  // It counts on once shown.
  const std::string shown = phone.TextOf("DailyCoins/Countdown");
  RunFor(2s);
  EXPECT_NE(phone.TextOf("DailyCoins/Countdown"), shown);
}

TEST_F(ScreenParts, TheMatchPagesBuiltByTheirFirstUseServeTheSearchAndThePractice) {
  // Built by the search, the cards show the player, a stranger and no bets.
  phone.Tap("OneOnOne");
  EXPECT_FALSE(IsBuilt(phone, "versus"));
  phone.Tap(Target("Play").Near(kEightBall));
  RunFor(0.5s);
  ASSERT_EQ(PageOf(phone), UIState::searchForGame);
  EXPECT_EQ(phone.TextOf("MyCard/Lines/Name"),
            phone.Run([] { return *GameManager::instance->profile->name; }));
  EXPECT_EQ(phone.TextOf("OpponentCard/Lines/Name"), "");
  EXPECT_TRUE(phone.Run([] { return !Ui().playerMatchFindingInfo->betRoot->IsActiveInHierarchy(); }));
  EXPECT_TRUE(phone.Sees("Finding an opponent"));
  phone.Back();
  WaitForPage(*this, phone, UIState::mode_1v1);
  phone.Back();
  WaitForPage(*this, phone, UIState::mainmenu);

  EXPECT_FALSE(IsBuilt(phone, "match page"));
  phone.Tap("Practice");
  WaitForPage(*this, phone, UIState::ingame);
  EXPECT_EQ(phone.TextOf("MySeat/Panel/Name"), "player one");
  EXPECT_TRUE(phone.Shows("PracticeIcon"));
  EXPECT_TRUE(phone.Run([] {
    return !Ui().player1WinsLbl->object().IsActiveInHierarchy() &&
           !Ui().chatbgCollider->IsActiveInHierarchy();
  }));
  phone.Tap("MenuButton");
  EXPECT_TRUE(phone.CanTap("Leave game"));
}

// An offer of a type, seconds on show and a name, as the backend's reply brings it.
using OfferHeading = std::tuple<std::string, int, std::string>;

void Receive(Phone& phone, const std::vector<OfferHeading>& headings) {
  phone.Run(
      [](const std::vector<OfferHeading>& received) {
        // A cue page without a cue of the catalogue leaves at once.
        const ShopItem kCue{.name = "Hell Dragon", .type = Itemtype::cue, .count = 9, .extra = "not a cue"};
        const ShopItem kCoins{.type = Itemtype::coin, .count = 5};
        std::vector<Offer> offers;
        for (const auto& [type, seconds, name] : received) {
          offers.push_back({.name = name,
                            .type = type,
                            .price = 7,
                            .real_end_date = seconds,
                            .items = {type == "cue_helldragon" ? kCue : kCoins}});
        }
        Shop::instance->ReceiveOffers(offers);
        Ui().ActiveMainOfferButton(false);
      },
      headings);
}

TEST_F(ScreenParts, TheOfferButtonShowsWhileAnOfferIsOnShowThoughThePopupWasNeverBuilt) {
  Receive(phone, {});
  EXPECT_FALSE(phone.Shows("Footer/Offer"));
  Receive(phone, {{"unknown", 99, ""}});
  EXPECT_FALSE(phone.Shows("Footer/Offer"));
  Receive(phone, {{"3in1", 2, ""}, {"cue_helldragon", 4, ""}});
  EXPECT_TRUE(phone.Shows("Footer/Offer"));
  RunFor(2.5s);
  EXPECT_TRUE(phone.Shows("Footer/Offer"));
  RunFor(2s);
  EXPECT_FALSE(phone.Shows("Footer/Offer"));
  EXPECT_FALSE(IsBuilt(phone, "offers"));
  // Nor does the menu offer them again once it is shown anew.
  phone.Tap("Footer/Settings");
  phone.Back();
  WaitForPage(*this, phone, UIState::mainmenu);
  EXPECT_FALSE(phone.Shows("Footer/Offer"));
}

TEST_F(ScreenParts, TheOffersPopupBuiltLateShowsOnlyWhatIsLeftAndTheTimeLeft) {
  Receive(phone, {{"3in1", 99, ""}, {"dailydeal", 2, "best"}, {"cue_helldragon", 99, ""}});
  RunFor(3.5s);
  ASSERT_FALSE(IsBuilt(phone, "offers"));
  phone.Tap("Footer/Offer");
  EXPECT_TRUE(phone.Shows("Bundle"));
  // The daily deals ended while nobody looked: the carousel holds the bundle and the cue.
  phone.Tap("OfferPopup/Next");
  EXPECT_TRUE(phone.Shows("CueOffer"));
  phone.Tap("OfferPopup/Next");
  EXPECT_TRUE(phone.Shows("Bundle"));
  EXPECT_FALSE(phone.Shows("DailyDeal"));
  const auto [secondsLeft, shown] = phone.Run([] {
    const int left = Shop::instance->Offers().Find(OfferPageKind::bundle)->secondsLeft;
    return std::pair(left, Ui().offerPopup->threeIn1Popup->timerLbl->Text());
  });
  EXPECT_THAT(secondsLeft, testing::AllOf(testing::Ge(94), testing::Le(96)));
  EXPECT_EQ(shown, "1m : " + std::to_string(secondsLeft - 60) + "s");
  EXPECT_EQ(phone.TextOf("Bundle/TimeLeft"), shown);
  RunFor(2s);
  EXPECT_NE(phone.TextOf("Bundle/TimeLeft"), shown);
}

// Each of the three ways in which a builder can stray: a page it does not name, a jump it does not name, a
// field it leaves empty.
TEST_F(ScreenParts, ThatStrayFromWhatTheyNameAreRefused) {
  const std::pair<int, const char*> strays[] = {{0, "on a page it does not name"},
                                                {1, "to a jump it does not name"},
                                                {2, "leave a field of the shell empty"}};
  for (const auto& [stray, refusal] : strays) {
    const std::string what = phone.Run(
        [](int way) {
          UIManager& ui = Ui();
          const size_t rows = ui.pages.size();
          auto jump = std::ranges::find(ui.shortcuts, Shortcut::club, &UIShortcut::state);
          const size_t steps = jump->events.size();
          OnDemand<Widget> field;
          const auto part = ui.AddPart("A stray part", {.pages = {UIState::hall}}, [&] {
            Widget& blocker = *ui.bgCollider->Get<Widget>();
            if (way == 0) ui.pages.push_back({.type = UIState::club, .enableList = {{.target = blocker}}});
            if (way == 1) jump->events.push_back([] {});
            if (way != 2) field = blocker;
          });
          field.FilledBy(part);
          std::string refused = "nothing";
          try {
            part->Build();
          } catch (const std::logic_error& error) {
            refused = error.what();
          }
          ui.pages.erase(ui.pages.begin() + static_cast<std::ptrdiff_t>(rows), ui.pages.end());
          jump->events.resize(steps);
          return refused;
        },
        stray);
    EXPECT_THAT(what, testing::HasSubstr(refusal)) << stray;
  }
}

}  // namespace
}  // namespace lumen::test
