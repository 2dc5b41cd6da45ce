// A new player's first evening as one story, tapped through on two profiles: each screen starts from what the
// one before it left behind, and the whole evening is still there after a restart.

#include <cstdint>
#include <string>
#include <tuple>

#include "economy/scratch_game.h"
#include "platform/widgets/widget.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "ui/shop/ui_scratch.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

// Waited out before pictures and before results that follow a movement on screen.
constexpr Seconds kTimeToSettle = 0.6s;

// What the evening leaves in the profile: coins, cash, the cue in use, the boxes held and the language.
using Evening = std::tuple<std::int64_t, std::int64_t, std::string, int, bool>;

// The values are copied out of the phone, so they outlast its restart and can be compared as a
// whole. The test reads single ones by position: 2 is the cue, 3 the number of boxes, 4 whether
// the language is Persian.
Evening EveningOf(Phone& phone) {
  return phone.Run([] {
    const GameManager& game = *GameManager::instance;
    const Profile& me = *game.profile;
    return Evening{me.coin, me.cash, me.data.cue->name, static_cast<int>(me.data.boxes.size()),
                   game.IsFarsi()};
  });
}

class FirstEvening : public MatchTest {
 protected:
  void Leave(Phone& phone) {
    phone.Tap("MenuButton");
    phone.Tap("Leave game");
    phone.Tap("LeaveGamePopup/Leave");
    WaitForPage(*this, phone, UIState::mainmenu);
  }

  // The number of taps an unboxing takes is left open: it taps until the page changes, and gives
  // up after 20 so that a stuck page cannot loop for ever.
  void TapThroughUnboxing(Phone& phone) {
    phone.WaitFor("UnboxingPage");
    for (int taps = 0; taps < 20 && PageOf(phone) == UIState::openBox; ++taps) phone.TapAt({640, 360});
  }

  // The cells are numbered row by row, four to a row, so the second drag runs from cell 4 to cell
  // 7. Three drags cross all twelve.
  void RubTheCard(Phone& phone) {
    const auto centre = [&phone](int cell) {
      return phone.Run(
          [](int i) {
            return ScratchGame::instance->uiItems.at(i)->object().Get<Widget>()->ScreenRect().Center();
          },
          cell);
    };
    for (int row = 0; row < 3; ++row) phone.DragAt(centre(4 * row), centre(4 * row + 3), 0.6s);
    RunFor(kTimeToSettle);
  }
};

TEST_F(FirstEvening, FromTheTermsToPersianAndBackAfterARestart) {
  Phone& one = StartAtMainMenu(*this);
  Phone& two = StartAtMainMenu(*this);

  one.Tap("Practice");
  ScriptedPlayer practice = AwaitPractice(one);
  practice.Break();
  RunUntilTurnEnds();
  one.Photograph("evening/practice");
  Leave(one);

  one.Tap("MainMenu/OneOnOne");
  one.Tap(Target("ModeCard/Play").Near(kEightBall));
  // The first phone must be in a room before the second one looks for a match, so that the two can
  // meet.
  one.WaitUntil([] { return GameManager::instance->IsInRoom(); });
  two.Tap("MainMenu/OneOnOne");
  two.Tap(Target("ModeCard/Play").Near(kEightBall));
  auto [breaker, other] = AwaitMatch(one, two);
  breaker.Break();
  RunUntilTurnEnds();
  // Ends the story here if the tables differ, as the rest builds on this match.
  ASSERT_EQ(breaker.RawTable(), other.RawTable());
  // The break may have passed the turn, and Win is played by whoever has it.
  ScriptedPlayer& shooter = breaker.IsMyTurn() ? breaker : other;
  shooter.Win();
  Phone& winner = shooter.phone();
  // The players are known by turn, not by phone, so the winner's phone is found by address and the
  // other is the loser's.
  Phone& loser = &winner == &one ? two : one;
  for (Phone* phone : {&one, &two}) WaitForPage(*this, *phone, UIState::gameResult);
  winner.Photograph("evening/won");
  loser.Tap("Footer/Back");
  winner.Tap("Footer/Back");
  WaitForPage(*this, winner, UIState::mainmenu);

  // The box takes two visits with the same button: the first only closes the popup, and the second
  // leads to the unboxing page.
  winner.Tap("Slot 0");
  winner.Tap("BoxPopup/Main");
  winner.WaitUntilGone("BoxPopup");
  winner.Tap("Slot 0");
  winner.Tap("BoxPopup/Main");
  TapThroughUnboxing(winner);
  WaitForPage(*this, winner, UIState::mainmenu);

  winner.Tap("Entries/Shop");
  winner.Tap("MainSection/Cues");
  winner.Tap("Tabs/Standard");
  winner.Tap(Target("Buy").Near("Maple"));
  RunFor(kTimeToSettle);
  winner.Photograph("evening/cue_bought");
  // The first press leaves the cues for the shop's main section, the second leaves the shop.
  winner.Tap("ShopPage/Back");
  winner.Tap("ShopPage/Back");

  winner.Tap("Entries/Spin");
  winner.Tap("SpinNow");
  winner.Tap("WheelPrize/Collect");
  winner.Tap("ScratchTab");
  const auto scratchers = [] { return ScratchGame::instance->ScratchCount(); };
  // Counted before the rubbing, since the check below needs exactly one card fewer.
  const int unused = winner.Run(scratchers);
  RubTheCard(winner);
  EXPECT_EQ(winner.Run(scratchers), unused - 1) << "the card was not played out";
  winner.Photograph("evening/scratched");
  winner.Back();
  WaitForPage(*this, winner, UIState::mainmenu);

  winner.Tap("Footer/Settings");
  winner.Tap("LanguageField");
  winner.Tap("فارسی");
  // Picking a language is not enough; the choice has to be confirmed.
  winner.Tap("LanguageChooser/Confirm");
  winner.Back();
  WaitForPage(*this, winner, UIState::mainmenu);
  winner.Photograph("evening/persian");
  winner.Tap("Practice");
  AwaitPractice(winner);
  winner.Tap("MenuButton");
  winner.Tap("Leave game");
  // The question inside a match must have changed language too, not only the lobby.
  winner.WaitFor("مطمئنید که می‌خواهید بروید؟");
  RunFor(kTimeToSettle);
  winner.Photograph("evening/leaving_in_persian");
  winner.Tap("LeaveGamePopup/Leave");
  WaitForPage(*this, winner, UIState::mainmenu);

  // Taken when all the winnings and purchases are done, so the restart must bring back exactly
  // this.
  const Evening evening = EveningOf(winner);
  EXPECT_EQ(std::get<2>(evening), "Maple");
  EXPECT_EQ(std::get<3>(evening), 0) << "the box was opened";
  EXPECT_TRUE(std::get<4>(evening));
  winner.Restart();
  WaitForMainMenu(winner);
  EXPECT_EQ(EveningOf(winner), evening);
}

}  // namespace
}  // namespace lumen::test
