// The mode lists, their cards and the bet chooser.

#include <gmock/gmock.h>

#include "config/config.h"
#include "match/room.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/play_test.h"
#include "ui/lobby/ui_bet_choose_popup.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

UIManager& Ui() { return *UIManager::instance; }
Profile& Me() { return *GameManager::instance->profile; }
// Hands out the catalogue's own entry, not a copy, so an edit reaches whatever reads the catalogue
// afterwards; the tests make such edits before they open a list. The name must be in the
// catalogue, since the result is dereferenced at once.
Mode& CatalogueMode(const std::string& name) { return *GameManager::Config().GetModeByName(name); }
UIModeOptions& FirstCard() { return *Ui().generatedModes.front(); }

std::string CenteredMode() { return *Ui().modeListSnap->Centered()->Get<UIModeOptions>()->mode->name; }

class ModeCards : public PlayTest {
 protected:
  std::string ChosenMode() {
    return phone.Run([] { return GameManager::instance->room->mode->name.value_or(""); });
  }

  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(ModeCards, ShowTheStakesTheTrophyAndTheLock) {
  phone.Run([] {
    Me().data.trophies = {{.name = "Harbour Club", .have = 2, .earned = 1}};
    CatalogueMode("Harbour Club").firstPrize = 20'000;
    CatalogueMode("Harbour Club").feeType = CurrencyType::cash;
    CatalogueMode("Lantern Room").firstPrize = 25'000;
  });
  phone.Tap("OneOnOne");
  // Both ways of writing a prize are covered: 20 000 is spelled out, while Lantern Room's 25 000
  // becomes 25K below. The superset match leaves the card free to carry further labels.
  EXPECT_THAT(phone.TextsIn("ModeCard"),
              testing::IsSupersetOf({"Harbour Club", "Standard", "Prize: 20 000", "50", "Players Online: 0",
                                     "YOU HAVE 1 RINGS !"}));
  EXPECT_THAT(phone.TextsIn("ModeCard"), Contains(testing::StartsWith("2/")));
  EXPECT_EQ(phone.Run([] { return FirstCard().feePrizeIcon->SpriteName(); }), "cash");
  for (const char* text : {"Prize: 25K", "GET A RING !", "Level3"}) EXPECT_TRUE(phone.Sees(text)) << text;
}

TEST_F(ModeCards, FillTheTrophyBarOverTheNeedOnlyForARecordOfThePlayersOwn) {
  phone.Tap("OneOnOne");
  const auto [without, with, need] = phone.Run([] {
    UIModeOptions& card = FirstCard();
    Label& shown = Scene::Add("BarLabel").Add<Label>();
    card.ringProgress->progressLbl = shown;
    const auto showFor = [&](std::vector<Trophy> trophies) {
      Me().data.trophies = std::move(trophies);
      // The trophies are replaced first and the card is then refilled from a copy of its own mode.
      // Because each call does both, the two calls do not depend on the order in which the tuple's
      // arguments are evaluated.
      card.Init(card.mode->Copy());
      return shown.Text();
    };
    const std::string trophy = card.mode->trophy.value_or("");
    return std::tuple(showFor({}), showFor({{.name = trophy, .have = 2}}),
                      GameManager::Config().GetTrophy(trophy)->need);
  });
  // Without a record the bar reads 0/0, not zero over the trophy's need. A record with have at 2
  // brings the need in after the slash.
  EXPECT_EQ(without, "0/0");
  EXPECT_EQ(with, "2/" + std::to_string(need));
}

TEST_F(ModeCards, NameTheRuleInOneLine) {
  phone.Tap("OneOnOne");
  phone.Run([] {
    using enum GameRules;
    // The table pins down which flag wins when several are set. A call on the eight beats a call
    // on all shots, a missing guide line turns a call on all shots into Standard but keeps the
    // call on the eight, and a cushion shot pushes out both the nine-ball name and the guide-line
    // note.
    const std::pair<Mode, const char*> cases[] = {
        {{.rule = eight, .pocketCallOnEight = true, .pocketCallOnAll = true}, "Call Pocket on 8 Ball"},
        {{.rule = eight, .pocketCallOnAll = true}, "Call Pocket on All Shots"},
        {{.rule = eight, .pocketCallOnAll = true, .noGuideLine = true}, "Standard/No Guidelines"},
        {{.rule = eight, .pocketCallOnEight = true, .noGuideLine = true},
         "Call Pocket on 8 Ball/No Guidelines"},
        {{.rule = nine, .noGuideLine = true}, "9 Ball/No Guidelines"},
        {{.rule = nine, .noGuideLine = true, .cushionOnEight = true}, "cushion Shot on 8 Ball"}};
    for (const auto& [mode, line] : cases) {
      // One card is refilled for all the cases, so the line has to be rewritten as a whole each
      // time; a part left from the case before would show up as a mismatch.
      FirstCard().Init(mode.Copy());
      EXPECT_EQ(FirstCard().modeBaseRuleLbl->Text(), line);
    }
  });
}

TEST_F(ModeCards, ALockedCardTakesNoPressAndAnOpenOneStartsTheSearch) {
  phone.Run([] { CatalogueMode("Lantern Room").isProMode = true; });
  phone.Tap("OneOnOne");
  // Two locked cards are pressed: Lantern Room, made a pro mode above, and Midnight Hall, locked
  // as the catalogue stands. One page check serves both, since either press getting through would
  // have left mode_1v1.
  phone.Tap(Target("Play").Near("Lantern Room"));
  phone.Tap(Target("Play").Near("Midnight Hall"));
  EXPECT_EQ(PageOf(phone), UIState::mode_1v1);

  phone.Tap(Target("Play").Near("Harbour Club"));
  EXPECT_EQ(PageOf(phone), UIState::searchForGame);
  EXPECT_EQ(ChosenMode(), "Harbour Club");
  RunFor(0.5s);
  phone.Back();
  EXPECT_EQ(PageOf(phone), UIState::mode_1v1) << "back to the cards the search began from";
}

TEST_F(ModeCards, SideViewsShowTheRulesAndTheKnownPrizes) {
  phone.Run([] { CatalogueMode("Harbour Club").boxPrizes.push_back({.name = "Mystery"}); });
  phone.Tap("OneOnOne");
  phone.Tap("ShowRules");
  EXPECT_TRUE(phone.Sees("Pot all the balls of your group"));
  phone.Tap("RulesView/Close");

  phone.Tap("ShowRewards");
  EXPECT_TRUE(phone.Sees("Harbour Club victory Boxes"));
  EXPECT_EQ(phone.Count("RewardsView/Box"), 3);
  // The added Mystery box has a name that matches no cue shown here: the list is exactly these
  // two, in this order, so the extra prize must not add a small cue.
  EXPECT_THAT(phone.TextsIn("SmallCue"), ElementsAre("Harbour", "Bronze"));

  phone.Tap("Footer/Back");
  phone.Tap("Tournaments");
  EXPECT_FALSE(phone.Shows("RewardsView"));
  EXPECT_EQ(phone.Count("ModeCard"), 3);
}

TEST_F(ModeCards, JumpsCentreOnACardOfTheCurrentList) {
  SetWallet(phone, 2500, 0);
  phone.Run([] {
    Me().rank = 20;
    // Each jump is checked inside the same phone.Run, so the card has to be centred by the time
    // the call returns, with no frames in between for scrolling.
    Ui().GoToLastPlayableEightMode();
    EXPECT_EQ(CenteredMode(), "Midnight Hall");
    Ui().GoTo(Shortcut::bet10000);
    EXPECT_EQ(CenteredMode(), "Desert Mirage");
    Ui().GoToModeByCueName("Salon");
    EXPECT_EQ(CenteredMode(), "Grand Salon");
    // That card is still there, hidden behind the three of the shorter list.
    Ui().GoToTargetMode("Grand Salon", UIState::mode_tournoment);
    EXPECT_EQ(CenteredMode(), "Duel Cup");

    // With no modes left there is no card to centre on. The jump must cope with that and leave an
    // empty list, not the cards of the list before.
    GameManager::Config().modes.clear();
    Ui().GoToLastPlayableNineMode();
  });
  EXPECT_EQ(phone.Count("ModeCard"), 0);
}

TEST_F(ModeCards, TheChooserSearchesForTheChosenBet) {
  phone.Tap("NineBall");
  EXPECT_EQ(phone.Count("ModeCard"), 1);
  phone.Tap("ModeCard/Play");
  // A bet of 1000 would take the last coin.
  EXPECT_EQ(phone.Run([] { return Ui().betChoosePopup->selectedMode->fee; }), 250);
  phone.Tap("BetChooser/50");
  phone.Tap("Confirm");
  EXPECT_EQ(PageOf(phone), UIState::searchForGame);
  EXPECT_EQ(ChosenMode(), "Nine Corner");
  EXPECT_FALSE(phone.Shows("BetChooser"));

  phone.Tap("Footer/Back");
  EXPECT_EQ(PageOf(phone), UIState::mode_9ball);
  phone.Tap("ModeCard/Play");
  // A bet of 25 000 is beyond the wallet, so Confirm has to lead to the currency popup and must
  // not start a search.
  phone.Tap("BetChooser/25K");
  phone.Tap("Confirm");
  EXPECT_TRUE(phone.Shows("CurrencyPopup"));
  EXPECT_NE(PageOf(phone), UIState::searchForGame);
}

TEST_F(ModeCards, AReopenedChooserForgetsTheEarlierListAndHidesSpareButtons) {
  phone.Run([] {
    UIBetChoosePopup& chooser = *Ui().betChoosePopup;
    chooser.Show({});
    EXPECT_FALSE(chooser.object().IsActive());

    std::string chosen;
    for (const char* name : {"Nine Corner", "Foggy Pier"}) {
      // A list of one mode needs no tap on a bet: Confirm alone hands over that mode, and the
      // callback has run by the time it returns. The second round would still report Nine Corner
      // if the chooser kept anything from the first.
      chooser.Show({CatalogueMode(name).Copy()}, [&chosen](const auto& mode) { chosen = *mode->name; });
      EXPECT_FALSE(chooser.modeButtons[1]->object().IsActive());
      chooser.Confirm();
      EXPECT_EQ(chosen, name);
    }
  });
}

}  // namespace
}  // namespace lumen::test
