// The screens of a match: the search, the table's overlay, the result and the tournament's bracket.

#include <algorithm>
#include <cctype>

#include "config/config.h"
#include "economy/item_box.h"
#include "match/hud.h"
#include "match/match_making.h"
#include "match/room.h"
#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/looks.h"
#include "support/match_test.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_i_player.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/lobby/ui_tournoment_place.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Meant for code that runs on a phone, inside Run or WaitUntil, where the singletons are those of
// that phone.
UIManager& Ui() { return *UIManager::instance; }
GameManager& Game() { return *GameManager::instance; }

// A sprite without a name is an empty slot and is left out. The order of the rest is kept, because
// the tests compare whole lists.
std::vector<std::string> ShownSprites(const std::vector<Ref<Sprite>>& sprites) {
  std::vector<std::string> names;
  for (const Ref<Sprite>& sprite : sprites) {
    if (!sprite->SpriteName().empty()) names.push_back(sprite->SpriteName());
  }
  return names;
}

// Done before the player enters a mode, so that the name is in place when the rival's phone learns
// it.
void Rename(Phone& phone, const std::string& name) {
  phone.Run([](std::string newName) { Game().profile->name = newName; }, name);
}

void WaitForRoom(Phone& phone) {
  phone.WaitUntil([] { return Game().IsInRoom(); });
}

// ---- Every screen, in each language and shape ----

class MatchPictures : public MatchTest, public testing::WithParamInterface<Look> {
 protected:
  // Base classes are built before members, so MatchTest is ready when StartAtMainMenu receives
  // *this.
  MatchPictures() : phone(StartAtMainMenu(*this, GetParam().language, GetParam().Options())) {
    Rename(phone, NameFor("Nora", "نورا"));
  }

  // On the other screens the longest names, in the language of the look: 24 characters at most, as the name
  // field and the backend allow.
  std::string NameFor(const std::string& english, const std::string& persian) {
    // The look that is 1280 wide gets the short names. The English suffix has 17 characters, so
    // "Dariush" with its 7 reaches exactly 24; a longer first name would break the limit.
    const bool isFarsi = GetParam().language == Languege::fa;
    if (GetParam().width == 1280) return isFarsi ? persian : english;
    return isFarsi ? persian + " میرعبدالباقی نیا" : english + " Maximiliana Wolf";
  }

  // Returns a reference to one of its arguments. Those are mostly temporaries made from literals,
  // so the result has to be used within the same expression and not kept by reference.
  const std::string& InLanguage(const std::string& english, const std::string& persian) {
    return GetParam().language == Languege::fa ? persian : english;
  }

  // The rival runs with the default language and shape, since the pictures are taken on this
  // look's phone. Its name still follows the look, because that is what the pictures show.
  Phone& StartRival(const std::string& english, const std::string& persian) {
    Phone& rival = StartAtMainMenu(*this);
    Rename(rival, NameFor(english, persian));
    return rival;
  }

  void Photograph(const std::string& name) { phone.Photograph("match/" + name + "_" + GetParam().name); }

  // Takes the picture first; the check does not stop the test, so a cramped text in one page still
  // lets the later pages be photographed.
  void CheckPage(const std::string& name) {
    Photograph(name);
    EXPECT_THAT(phone.Run([] { return CrampedTexts(); }), IsEmpty()) << name;
  }

  // This phone's player, then the rival.
  Players AwaitMatchWith(Phone& rival) {
    // AwaitMatch may return the two in either order, so they are told apart by the address of
    // their phone and swapped if needed.
    const auto [first, second] = AwaitMatch(phone, rival);
    return &first.phone() == &phone ? Players{first, second} : Players{second, first};
  }

  Phone& phone;
};

TEST_P(MatchPictures, TheConnectingNoticeCancelsTheSearch) {
  phone.Tap("OneOnOne");
  // A game that is online would connect again by itself.
  phone.Run([] {
    // Going offline before the disconnect prevents the automatic reconnection. Once the connection
    // is down the flag is raised again, so that Play has to connect first and shows the notice.
    Game().isOnline = false;
    MatchMaking::instance->Disconnect();
  });
  RunFor(0.1s);
  phone.Run([] { Game().isOnline = true; });
  // The slow network keeps the notice on screen for longer than the 0.3 seconds before the
  // picture.
  phone.SetNetworkDelay(2s);
  phone.Tap(Target("Play").Near(kEightBall));
  phone.WaitFor("ConnectingPopup");
  RunFor(0.3s);
  Photograph("connecting");
  phone.Tap("ConnectingPopup/Cancel");
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  EXPECT_FALSE(phone.Shows("ConnectingPopup"));
}

TEST_P(MatchPictures, Duel) {
  Phone& other = StartRival("Dariush", "داریوش");
  phone.Tap("OneOnOne");
  phone.Tap(Target("Play").Near(kEightBall));
  // With nobody else in the room yet, the search page stays up for its picture until the rival
  // enters.
  WaitForRoom(phone);
  RunFor(0.5s);
  CheckPage("search");
  EnterMode(other, kEightBall);
  phone.WaitFor("Stakes");
  RunFor(0.6s);
  CheckPage("versus");

  auto [me, rival] = AwaitMatchWith(other);
  me.Break();
  RunUntilTurnEnds();
  // A ball potted on the break keeps the turn here. Otherwise the rival must miss to hand it back,
  // as the next shot has to be this player's.
  if (!me.IsMyTurn()) rival.MissEverything();
  me.WaitForTurn();
  me.Pot(me.LegalTargets().front());
  // "You are S" fits solids as well as stripes, whichever group the potted ball decides.
  phone.WaitFor(InLanguage("You are S", "رنگ هستید"));
  phone.Run([] {
    Ui().ShowChat(true, Game().IsFarsi() ? "موفق باشی" : "Good luck!");
    Ui().ShowChat(false, "Nice shot!");
  });
  RunFor(0.5s);
  CheckPage("table");
  phone.Tap("MenuButton");
  RunFor(0.3s);
  Photograph("menu");
  // Closes the menu before play goes on.
  phone.Back();

  me.Win();
  phone.WaitFor("WinnerNotice");
  RunFor(0.4s);
  CheckPage("winner");
  phone.WaitFor("XpReward");
  // The rival asks for a rematch first, so that the picture of the result also holds that request.
  other.Tap("Rematch");
  RunFor(1s);
  CheckPage("result");
  phone.Tap("Footer/Back");
  WaitForPage(*this, phone, UIState::mainmenu);
}

TEST_P(MatchPictures, NineBall) {
  Phone& other = StartRival("Dariush", "داریوش");
  StartMatch(phone, other, kNineBall);
  // Puts the low charge icon, an offer with a long price and a foul notice on the table together,
  // the most crowded state of this overlay.
  phone.Run([] {
    Ui().hud->ActiveLowChargeIcon(true, "test");
    Ui().hud->ShowFastChargePopup(12'500, CurrencyType::coin);
    Ui().OnPitok(Pitok::badBreak);
  });
  RunFor(0.5s);
  CheckPage("nine_ball");
}

TEST_P(MatchPictures, Tournament) {
  Phone& second = StartRival("Dariush", "داریوش");
  Phone& third = StartRival("Mina", "مینا");
  Phone& fourth = StartRival("Oskar", "کاوه");
  // Each phone has its own configuration, so the time is set on all four, and before any of them
  // joins.
  for (Phone* player : {&phone, &second, &third, &fourth})
    player->Run([] { GameManager::Config().GetModeByName("Lighthouse Open")->overallTime = 300; });
  phone.Tap("MainMenu/Tournaments");
  phone.Tap(Target("Play").Near("Lighthouse Open"));
  WaitForRoom(phone);
  // Waiting for each player before the next one enters fixes the order of the seats: this phone
  // meets the second player, and the third meets the fourth.
  for (Phone* other : {&second, &third}) {
    EnterMode(*other, "Lighthouse Open");
    WaitForRoom(*other);
  }
  RunFor(0.2s);
  EXPECT_EQ(phone.Count("Slot"), 4);
  // Three of the four slots are filled; the last stays empty until the fourth player enters.
  EXPECT_EQ(phone.Count("Ready"), 3);
  CheckPage("tournament_ready");

  EnterMode(fourth, "Lighthouse Open");
  phone.WaitFor(InLanguage("Starting in ... 1", "شروع تا 1 ثانیه دیگر"));
  // Four players need three places in the bracket, two semifinals and the final.
  EXPECT_EQ(phone.Count("Place"), 3);
  Photograph("bracket");
  auto [me, rival] = AwaitMatchWith(second);
  RunFor(0.2s);
  CheckPage("tournament_table");
  me.Win();
  phone.WaitFor(InLanguage("You moved to final!", "به فینال رفتید!"));
  RunFor(0.8s);
  CheckPage("semifinal_result");
  // After a won semifinal Back leads to the bracket, where the other semifinal is still open;
  // after the final it leads to the main menu.
  phone.Tap("Footer/Back");
  RunFor(0.4s);
  EXPECT_TRUE(phone.Sees(InLanguage("Wins!", "برنده شد!")));
  EXPECT_TRUE(phone.Sees(InLanguage("Awaiting players", "در انتظار بازیکنان")));
  Photograph("bracket_waiting");

  // The other semifinal is decided for the third player, which makes that player the rival in the
  // final.
  AwaitMatch(third, fourth).first.Win();
  auto [finalist, other] = AwaitMatchWith(third);
  finalist.Win();
  phone.WaitFor("Tournament/Prize");
  RunFor(0.6s);
  CheckPage("final_payout");
  phone.WaitFor("Champion");
  RunFor(0.6s);
  // The two finalists share 800: the winner's card shows 600, and the loser's still shows 200.
  EXPECT_EQ(phone.TextOf("MyCard/Bet"), "600");
  EXPECT_EQ(phone.TextOf("OpponentCard/Bet"), "200");
  CheckPage("final_result");
  phone.Tap("Footer/Back");
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
}

INSTANTIATE_TEST_SUITE_P(EveryLook, MatchPictures, testing::ValuesIn(kLooks),
                         [](const auto& look) { return look.param.name; });

// ---- The table's overlay ----

class MatchOverlay : public MatchTest {};

TEST_F(MatchOverlay, PracticeHasNoStakesAndIsLeftThroughTheMenu) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Tap("Practice");
  AwaitPractice(phone);
  RunFor(0.2s);
  phone.Photograph("match/practice");
  EXPECT_TRUE(phone.Shows("PracticeIcon"));
  // What belongs to a stake, a rival or a clock has no meaning in practice and must stay hidden.
  for (const char* hidden :
       {"ChatButton", "EightBall/Prize", "EightIcon", "MatchPage/Rank", "Panel/Clock", "Wins"})
    EXPECT_FALSE(phone.Shows(hidden)) << hidden;

  phone.Tap("MenuButton");
  phone.Tap("Leave game");
  phone.Tap("LeaveGamePopup/Leave");
  WaitForPage(*this, phone, UIState::mainmenu);
}

TEST_F(MatchOverlay, PanelsShowTheBallsLeftAndWhoseTurnItIs) {
  auto [first, second] = StartMatch();
  first.Break();
  RunUntilTurnEnds();
  if (!first.IsMyTurn()) second.MissEverything();
  first.WaitForTurn();
  // The potted ball gives the first player a group and the next turn, which the checks of the
  // panels below depend on.
  first.Pot(first.LegalTargets().front());
  RunUntilTurnEnds();
  RunFor(2s);

  std::vector<std::string> left;
  // The sprite names have two digits, so ball 7 is "ball_07" and ball 12 is "ball_12".
  for (const int ball : first.LegalTargets())
    left.push_back((ball < 10 ? "ball_0" : "ball_") + std::to_string(ball));
  EXPECT_EQ(first->Run([] { return ShownSprites(Ui().uiPlayer->balls); }), left);
  // The same player is the opponent on the second phone, so that panel must list the same balls in
  // the same order.
  EXPECT_EQ(second->Run([] { return ShownSprites(Ui().uiOpponent->balls); }), left);
  // Seen from the second phone it is the opponent's turn: that panel is bright and its timer has
  // run down during the 2 seconds, while the player's own is dimmed with a full timer.
  second->Run([] {
    EXPECT_EQ(Ui().uiOpponent->dim->Alpha(), 1);
    EXPECT_LT(Ui().uiOpponent->timer->Value(), 0.95f);
    EXPECT_EQ(Ui().uiPlayer->dim->Alpha(), 0.6f);
    EXPECT_EQ(Ui().uiPlayer->timer->Value(), 1);

    // With the eight as target the strip shrinks to that one ball. The target is forced here, on
    // this phone, instead of clearing the group.
    Ui().uiPlayer->player->targetBall = BallType::eight;
    Ui().SetBalls();
    EXPECT_THAT(ShownSprites(Ui().uiPlayer->balls), ElementsAre("ball_08"));
  });

  first.MissEverything();
  second->WaitFor("Cueball has not collide with any ball");
  // The notice names the player who may place the ball, so the name is read from the second phone,
  // whose turn follows the foul.
  second->WaitFor(second->Run([] { return *Game().profile->name; }) + " have ball in hand");
}

TEST_F(MatchOverlay, PanelSurvivesAStrangersProfileAndWarnsOfTheLastMinute) {
  StartPractice()->Run([] {
    UIIPlayer& panel = *Ui().uiOpponent;
    const std::string name = panel.name->Text();
    const std::string badge = panel.rankIcon->SpriteName();
    const auto stranger = std::make_shared<Player>();
    // An empty name and a rank below the range must leave the earlier name and badge in place,
    // while an empty avatar falls back to the default picture.
    stranger->profile->name = "";
    stranger->profile->rank = -5;
    stranger->profile->data.avatar->icon = "";
    stranger->overallTime = Keelson::FP(75);
    panel.Init(stranger, Mode{.overallTime = 75}.Copy());
    EXPECT_EQ(panel.name->Text(), name);
    EXPECT_EQ(panel.rankIcon->SpriteName(), badge);
    EXPECT_EQ(panel.avatar->SpriteName(), "default");
    EXPECT_EQ(panel.overallTimerLbl->Text(), "01:15");

    // The warning starts strictly below a minute: 60 seconds leave the tween at rest, 59 set it
    // going.
    panel.SetGameTimer(60);
    EXPECT_FALSE(panel.overallTimerTween->IsRunning());
    panel.SetGameTimer(59);
    EXPECT_TRUE(panel.overallTimerTween->IsRunning());
  });
}

TEST_F(MatchOverlay, RackStripFollowsTheTargetAndTakesARespottedNineBack) {
  auto [first, second] = StartMatch(kNineBall);
  // Balls 1 and 2 fall in one legal shot, so the lowest ball left, and with it the target, is 3.
  first.Pot(1, ScriptedPlayer::kTopSidePocket, {2});
  RunUntilTurnEnds();
  const auto highlighted = [] {
    std::vector<int> numbers;
    for (int number = 1; number <= 9; ++number) {
      // The strip counts from 0 and the balls from 1. For each number the mark on the strip must
      // agree with the one on the table.
      const bool isOnStrip = (*Ui().hud->nineBallsHighlights)[number - 1]->IsActive();
      EXPECT_EQ(Game().controller->GetBallByNumber(number)->highlightNotice->IsActive(), isOnStrip) << number;
      if (isOnStrip) numbers.push_back(number);
    }
    return numbers;
  };
  EXPECT_THAT(second->Run(highlighted), ElementsAre(3));

  (first.IsMyTurn() ? first : second).Scratch({9});
  RunUntilTurnEnds();
  // The nine fell together with the cue ball, so it returns to the table and must be back on the
  // strip, while 1 and 2 stay gone.
  EXPECT_THAT(second->Run([] { return ShownSprites(*Ui().hud->nineBalls); }),
              ElementsAre("ball_03", "ball_04", "ball_05", "ball_06", "ball_07", "ball_08", "ball_09"));
}

TEST_F(MatchOverlay, FastRechargeIsPaidOnceAndTheOfferClosesByItself) {
  auto [first, second] = StartMatch();
  // Every call drains the cue to 1 of 50 again and opens the offer anew, so each part of the test
  // starts from the same state.
  const auto offer = [] {
    CueParameters& cue = *Game().Me()->profile->data.cue;
    cue.maxCharge = 50;
    cue.currentCharge = 1;
    cue.upgradeLevels = {{.chargePrice = 400}};
    cue.currentUpgradeLevel = 0;
    Ui().hud->ShowFastChargePopup(400, CurrencyType::cash);
  };
  const auto charge = [] { return Game().Me()->profile->data.cue->currentCharge; };
  const auto coins = [] { return Game().profile->coin; };

  // One coin short of the price of 400. The 1000 in cash must not make up for it, and the charge
  // stays at 1.
  SetWallet(first.phone(), 399, 1000);
  first->Run(offer);
  first->Tap("Recharge");
  EXPECT_EQ(first->Run(charge), 1);
  RunFor(1.5s);
  // The second offer comes 1.5 seconds after the first and must last its own full time. It is
  // still open after 2.5 seconds, 4 after the first, and closed after 3.5.
  first->Run(offer);
  RunFor(2.5s);
  EXPECT_TRUE(first->CanTap("Recharge"));
  RunFor(1s);
  EXPECT_FALSE(first->CanTap("Recharge"));

  SetWallet(first.phone(), 1000, 0);
  first->Run(offer);
  first->Tap("Recharge");
  // Asks for the recharge once more with the cue already full. Only one payment may be taken: 1000
  // - 400 = 600.
  first->Run([] { Ui().hud->FastRechargeCue(); });
  EXPECT_EQ(first->Run(charge), 50);
  EXPECT_EQ(first->Run(coins), 600);
}

// ---- The cards ----

class MatchResult : public MatchTest {};

TEST_F(MatchResult, ARematchKeepsBackItsShareAndCountsTheWins) {
  auto [first, second] = StartMatch(kNineBall);
  first.Win();
  first->Tap("Rematch");
  second->WaitFor("I want to play again!");
  EXPECT_TRUE(first->Shows("MyCard/Winner"));
  EXPECT_TRUE(second->Shows("OpponentCard/Winner"));
  RunFor(0.3s);
  // A request for a rematch can be made once; the button is then dead until the next match.
  EXPECT_FALSE(first->CanTap("Rematch"));
  second->Tap("Rematch");

  WaitForPage(*this, first.phone(), UIState::searchForGame);
  RunFor(1.5s);
  // By now the stakes have moved from the cards into the pot: 100 less the 10% that is kept back
  // leaves 90, and the card reads 0.
  EXPECT_EQ(first->TextOf("Pot"), "90");
  EXPECT_EQ(first->TextOf("MyCard/Bet"), "0");
  EXPECT_TRUE(first->Sees("keeps 10%"));
  // The cards appear on the result page as well as on this one, so anything left from the last
  // result would show here.
  for (const char* stale : {"Winner", "XpReward", "BoxReward"}) EXPECT_FALSE(first->Shows(stale)) << stale;

  AwaitMatch(first.phone(), second.phone());
  // The score of the series carries over into the new match, each win counted for the player who
  // won it.
  EXPECT_EQ(first->TextOf("MySeat/Wins"), "1");
  EXPECT_EQ(first->TextOf("OpponentSeat/Wins"), "0");
  RunFor(0.3s);
  first->Photograph("match/rematch_table");
}

TEST_F(MatchResult, RewardsComeOneAfterAnotherAndAForfeitOffersNoRematch) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    Game().SetMode(GameManager::Config().GetModeByName(kEightBall));
    const auto box = std::make_shared<ItemBox>();
    // No box has this name, so the icon has to be found by the box's type.
    box->name = "No such box";
    box->type = BoxType::rare;
    Ui().ShowMatchResult(TurnType::player2, TurnType::player2, Trophy{.icon = "trophy", .have = 3, .need = 3},
                         EndGameCondition::leave, box, false, 0);
    Ui().ShowMatchRewards(20, {}, false, "", 0, "", 0, 1500);
  });
  RunFor(0.9s);
  // The count starts one below the 3 that the trophy has and rises when its turn comes, which is
  // why "3/3" is expected later.
  EXPECT_EQ(phone.TextOf("TrophyReward"), "2/3");
  EXPECT_EQ(phone.Run([] { return Ui().boxPrizeIcon->SpriteName(); }),
            phone.Run([] { return GameManager::Config().GetBox(BoxType::rare)->icon; }));
  // The rewards follow each other: no XP after 0.9 seconds, XP but no returned coins after 2.4,
  // and both after 3.0.
  EXPECT_FALSE(phone.Sees("+20 XP"));
  RunFor(1.5s);
  EXPECT_TRUE(phone.Sees("+20 XP"));
  EXPECT_FALSE(phone.Sees("Coin Back"));
  RunFor(0.6s);
  EXPECT_TRUE(phone.Sees("+1.5K Coin Back"));
  EXPECT_EQ(phone.TextOf("TrophyReward"), "3/3");
  EXPECT_TRUE(phone.Run([] { return Ui().trophyEarnTween->IsForward(); }));
  // The match ended because a player left, so there is nobody to play again with.
  EXPECT_FALSE(phone.Shows("Rematch"));

  // Fills every kind of reward with large values; the 7.5 seconds let the whole row appear before
  // the check for cramped texts.
  phone.Run([] {
    Ui().ShowMatchRewards(1050, {.prizeType = CurrencyType::cash, .prizeCount = 5}, true, "Bonus", 2,
                          "spin_wheel", 105, 250'000);
  });
  RunFor(7.5s);
  phone.Photograph("match/all_rewards");
  EXPECT_THAT(phone.Run([] { return CrampedTexts(); }), IsEmpty());
}

TEST_F(MatchResult, NamesTheOpponentAlsoToAPlayerWhoLeftTheSearchPage) {
  Phone& phone = StartAtMainMenu(*this);
  Phone& other = StartAtMainMenu(*this);
  Rename(other, "Dariush");
  EnterMode(phone, kNineBall);
  WaitForRoom(phone);
  // Leaves the search while the player stays in the room. The match still begins, and the
  // opponent's name must reach the result page without the search page having shown it.
  phone.Run([] { Game().LeftMatchMaking(); });
  EnterMode(other, kNineBall);
  AwaitMatch(phone, other).first.Win();
  WaitForPage(*this, phone, UIState::gameResult);
  EXPECT_EQ(phone.TextOf("OpponentCard/Name"), "Dariush");
}

// ---- The bracket ----

class Bracket : public MatchTest {
 protected:
  // The phone is set up by its member initializer below, which runs before this body. The body
  // then builds a bracket of eight without any real rivals.
  Bracket() {
    phone.Run([] {
      Game().SetMode(GameManager::Config().GetModeByName("Comet Masters"));
      for (const std::shared_ptr<Match>& match : Game().room->matches) {
        // The id is set equal to the index, so that a report for match 0 finds the first place.
        // Indexes 0 to 3 are quarterfinals, 4 and 5 semifinals, and 6 the final.
        const int index = match->id = match->index;
        match->stage = index < 4   ? MatchStage::quarter
                       : index < 6 ? MatchStage::semiFinal
                                   : MatchStage::final;
        // Later rounds get no names, as their players are not known before the quarterfinals end.
        if (match->stage != MatchStage::quarter) continue;
        match->player1->profile->name = match->player1->profile->client_id = "Home " + std::to_string(index);
        match->player2->profile->name = match->player2->profile->client_id = "Away " + std::to_string(index);
      }
      Ui().tournoment->OnTournomentReady(Game().room->mode, Game().room->matches, [] {});
      Ui().Switch(UIState::tournoment);
      Ui().Switch(UIState::tourChart);
    });
  }

  // One match of each kind, a report from a match of the chart and one from a match outside it.
  std::vector<std::string> ShowEachKindOfMatch() {
    phone.Run([] {
      const auto& matches = Game().room->matches;
      // Match 0 is under way and match 1 is won by "Away 1", who is then seated in match 4. These
      // changes come before InitialPlaces, which draws the chart from them.
      matches[0]->isStarted = true;
      matches[1]->winner = TurnType::player2;
      matches[4]->player1 = matches[1]->player2;
      Ui().tournoment->InitialPlaces(matches);
      Ui().OnMatchReport(0, TurnType::player2, MatchReport::downTo3);
      // No match of the chart has the id 99, so this report must leave no trace.
      Ui().OnMatchReport(99, TurnType::player1, MatchReport::breaking);
      CountDown(3, false);
    });
    RunFor(0.5s);
    std::vector<std::string> states;
    for (int place = 0; place < 7; ++place) states.push_back(phone.TextOf(Target("Place/State").Nth(place)));
    return states;
  }

  // Static, so that the callback in CountDown can raise it without capturing anything.
  static inline int countdownsEnded = 0;
  static void CountDown(int matchIndex, bool isRejoin) {
    Ui().tournoment->OnReadyupMatch(Game().room->matches.at(matchIndex), isRejoin, [] { ++countdownsEnded; });
  }

  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(Bracket, ShowsHowEachMatchStands) {
  const std::vector<std::string> states = ShowEachKindOfMatch();
  phone.Photograph("match/bracket_of_eight");
  // In order of the places: match 3 has half a second of its countdown behind it and so shows 2,
  // match 4 still lacks one player, and 5 and 6 have none and show their round.
  EXPECT_THAT(states, ElementsAre("Match in progress", "Away 1 Wins!", "Awaiting players",
                                  "Starting in ... 2", "Awaiting players", "Semi Final", "Final"));
  EXPECT_EQ(phone.Count("First/Lost"), 1);
  EXPECT_TRUE(phone.Run([] { return Ui().tournoment->quarterPlaces[1]->player2.winIcon->IsForward(); }));
  EXPECT_EQ(phone.TextOf("Second/Report"), "3 balls to go");
  EXPECT_FALSE(phone.Sees("Breaking"));
}

// Every line that the chart writes itself, and the reports, are in Persian for a Persian player.
TEST_F(Bracket, SpeaksPersianToAPersianPlayer) {
  SetLanguage(phone, Languege::fa);
  for (std::string state : ShowEachKindOfMatch()) {
    // The players' names are Latin by design and are taken out first; any letter from a to z that
    // remains is a line left untranslated.
    state = ReplaceAll(state, "Away 1", "");
    EXPECT_FALSE(std::ranges::any_of(state, [](char c) {
      // Persian text has bytes that are negative in a signed char, and isalpha is undefined for
      // those without the cast.
      return std::isalpha(static_cast<unsigned char>(c));
    })) << state;
  }
  for (const char* line : {"بازی در جریان است", "برنده شد!", "در انتظار بازیکنان", "شروع تا 2 ثانیه دیگر",
                           "نیمه نهایی", "فینال", "3 توپ مانده"})
    EXPECT_TRUE(phone.Sees(line)) << line;
  phone.Run([] { Ui().tournoment->SetState(UITournoment::State::readyup, {}); });
  RunFor(0.1s);
  EXPECT_TRUE(phone.Sees("در انتظار بازیکنان ..."));
}

TEST_F(Bracket, IgnoresWhatItHasNoPlaceFor) {
  phone.Run([] {
    UITournoment& page = *Ui().tournoment;
    // Twenty ready players are more than there are slots, and nine matches are more than the seven
    // places. Both calls must ignore the surplus.
    page.SetReadyPlayers(20);
    page.InitialPlaces(UITournoment::MatchList(9, Game().room->matches[0]));
    CountDown(2, false);
    // Every place now belongs to match 0, so match 2 has none to count down in. Its callback must
    // run at once, or the match would never begin.
    EXPECT_EQ(countdownsEnded, 1);
  });
}

TEST_F(Bracket, CountsDownBehindTheResultPageButNotAfterTheRoomIsLeft) {
  const auto ended = [] { return countdownsEnded; };
  // A player who rejoins is not made to wait: the callback has run although no time has passed.
  phone.Run([] { CountDown(0, /*isRejoin=*/true); });
  EXPECT_EQ(phone.Run(ended), 1);

  // The countdown goes on while another page covers the chart, so the match still begins for a
  // player who is looking at the last result.
  phone.Run([] {
    Ui().Switch(UIState::gameResult);
    CountDown(4, false);
  });
  RunFor(3.1s);
  EXPECT_EQ(phone.Run(ended), 2);

  phone.Run([] { CountDown(6, false); });
  // Back leaves the room while the countdown runs. The count stays at 2, because a match in a room
  // that was left must not start.
  phone.Tap("Footer/Back");
  RunFor(3.1s);
  EXPECT_EQ(phone.Run(ended), 2);
}

}  // namespace
}  // namespace lumen::test
