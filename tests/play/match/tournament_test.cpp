/*
 * Plays knockout cups on two, four or eight phones at once and checks brackets, prizes, rejoining
 * and the ways out. The phones take their seats in the order in which they search, and the tests
 * refer to them by that order. Matches are then played one after another in their shortest form,
 * and the order in which they end decides who sits where in the next stage. The bracket is read
 * from each phone's own room and compared as text with the lines expected. Further tests send
 * calls by hand from one phone to another and check that the receiver's match stays as it was.
 */
#include <limits>

#include "match/tournament_manager.h"
#include "platform/rooms/view.h"
#include "play/match/match_scenario.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using Phones = std::vector<Phone*>;

const std::string kCupOfFour = "Lighthouse Open";

class Tournament : public MatchScenario {
 protected:
  // The phones in the order of their seats.
  Phones Enter(int count, const std::string& mode) {
    Phones phones;
    for (int index = 0; index < count; ++index) {
      phones.push_back(&StartPlayer());
      // Up to eight phones run side by side, each at this fixed rate.
      phones.back()->SetFrameRate(30);
    }
    SearchInTurn(phones, mode);
    for (Phone* phone : phones) AwaitPage(*phone, UIState::ingame);
    return phones;
  }

  // The shortest game: the loser pots the 8 straight after the break.
  void Beat(Phone& winner, Phone& loser) {
    // True once the phone is in a running match against this very opponent. After a semi-final the
    // phone may still hold the earlier match, so waiting for just any match would not do.
    const auto isAgainst = [](std::string id) {
      return Game().Opponent()->profile->client_id == id && Game().room->Match->IsPlaying();
    };
    winner.WaitUntil(isAgainst, IdOf(loser));
    auto [breaker, other] = AwaitMatch(winner, loser);
    // Either way the loser must be at the table next. A winner who breaks plays safe and hands
    // over the turn; a loser who breaks pots the 1 and so keeps it.
    if (&breaker.phone() == &winner) {
      breaker.PlaySafe();
    } else {
      breaker.Pot(1);
    }
    RunUntilTurnEnds();
    // The loser's group is not cleared yet, so potting the 8 now loses the match at once.
    ScriptedPlayer(*this, loser, &winner).Pot(8);
    AwaitPage(loser, UIState::gameResult);
    // Leaves time for the result to reach the other phones before a test reads their brackets.
    RunFor(0.5s);
  }

  // From the result of an early match, by way of the chart, giving up whatever is left of the cup.
  void WalkAway(Phone& phone) {
    phone.Tap("Footer/Back");
    AwaitPage(phone, UIState::tourChart);
    phone.Tap("Footer/Back");
    RunFor(0.3s);
    // Only a player with a match still to come is asked. The short wait before this lets the popup
    // appear if there is going to be one.
    if (phone.CanTap("LeaveGamePopup/Leave")) phone.Tap("LeaveGamePopup/Leave");
    AwaitPage(phone, UIState::mainmenu);
    EXPECT_FALSE(phone.Run([] { return Game().IsInRoom(); }));
  }

  // A line for each match: who sits there and who has won.
  static std::string BracketOn(Phone& phone) {
    return phone.Run([] {
      std::string lines;
      for (const auto& match : Game().room->matches) {
        const std::shared_ptr<Player> winner = match->GetWinner();
        // An undecided match ends in a bare colon. A seat not yet filled prints an empty id, so a
        // final with one player known reads as the id followed by "-:".
        lines += fmt::format("{}-{}:{}\n", match->player1->profile->client_id,
                             match->player2->profile->client_id, winner ? winner->profile->client_id : "");
      }
      return lines;
    });
  }

  // Writes a decided match in the format of BracketOn; the two must change together.
  static std::string Line(Phone* first, Phone* second, Phone* winner) {
    return fmt::format("{}-{}:{}\n", IdOf(*first), IdOf(*second), IdOf(*winner));
  }
};

struct Cup {
  std::string mode;
  int players;
  // The prizes do not have the fee taken off: in the cup for two, 100 paid and 170 won leave the
  // champion 70 up.
  int fee, firstPrize, secondPrize, winXp;
};

class WholeTournament : public Tournament, public testing::WithParamInterface<Cup> {};

// The later seat always wins and the later match always ends first, so that winners keep changing sides.
TEST_P(WholeTournament, RunsToItsPrizesWithOneBracket) {
  const Cup& cup = GetParam();
  const Phones phones = Enter(cup.players, cup.mode);
  std::string bracket;
  // The matches of the current stage, each with its expected loser first and its winner second.
  std::vector<std::pair<Phone*, Phone*>> stage;
  for (int seat = 0; seat < cup.players; seat += 2) stage.emplace_back(phones[seat], phones[seat + 1]);
  int rounds = 1;
  for (;; ++rounds) {
    // The expected lines follow the order of the bracket, although the matches below are played in
    // reverse.
    for (const auto& [first, second] : stage) bracket += Line(first, second, second);
    for (auto match = stage.rbegin(); match != stage.rend(); ++match) Beat(*match->second, *match->first);
    // Leaves before rounds is raised again, so it ends as the number of matches the champion
    // played: 1, 2 or 3 for two, four or eight players.
    if (stage.size() == 1) break;
    // The match that ends first fills the first seat of the next one. With eight players, seats 1,
    // 3, 5 and 7 win; the next stage is 3 against 1 and 7 against 5, and the final 5 against 1.
    // Writing in place is sound because each entry is built from entries at its own index or
    // later.
    for (size_t index = 0; index < stage.size() / 2; ++index)
      stage[index] = {stage[2 * index + 1].second, stage[2 * index].second};
    stage.resize(stage.size() / 2);
  }

  const auto [runnerUp, champion] = stage.front();
  for (Phone* phone : phones) {
    EXPECT_EQ(BracketOn(*phone), bracket) << phone->Name();
    // Everyone has paid the fee, and only the two finalists get anything back.
    const int prize = phone == champion ? cup.firstPrize : phone == runnerUp ? cup.secondPrize : 0;
    EXPECT_EQ(CoinsOf(*phone), kStartingCoins - cup.fee + prize) << phone->Name();
  }
  // Both counts are of matches, not of tournaments.
  const auto countsOf = [](Phone& phone) {
    return phone.Run([] {
      const auto& data = Game().profile->data;
      return std::pair(data.tournomentsPlayed, data.tournomentsWon);
    });
  };
  EXPECT_EQ(countsOf(*champion), std::pair(rounds, rounds));
  EXPECT_EQ(countsOf(*runnerUp), std::pair(rounds, rounds - 1));
  champion->Tap("Footer/Back");
  AwaitPage(*champion, UIState::mainmenu);
  // Logging in again shows that the standing was saved, and not just kept on the phone.
  LogInAgain(*champion);
  EXPECT_EQ(StandingOf(*champion), (Standing{.coins = kStartingCoins - cup.fee + cup.firstPrize,
                                             .score = cup.firstPrize,
                                             .xp = cup.winXp,
                                             .wins = rounds,
                                             .trophies = 1,
                                             .boxes = 1}));
}

// The number of players becomes the name of the test, so two cups of the same size would clash.
INSTANTIATE_TEST_SUITE_P(Of, WholeTournament,
                         testing::Values(Cup{"Duel Cup", 2, 100, 170, 30, 50},
                                         Cup{kCupOfFour, 4, 200, 600, 200, 126},
                                         Cup{"Comet Masters", 8, 400, 2400, 800, 316}),
                         [](const auto& given) { return std::to_string(given.param.players); });

TEST_F(Tournament, EveryoneInTheWaitingRoomSeesTheSameSeatsFilled) {
  const auto litSeats = [](Phone& phone) {
    return phone.Run([] {
      const auto& seats = UIManager::instance->tournoment->readyPlayers;
      return std::ranges::count_if(seats, [](const Ref<SceneObject>& seat) { return seat->IsActive(); });
    });
  };
  Phones phones;
  // Stops at three of four, since a full room would start the cup and end the waiting.
  for (int count = 1; count <= 3; ++count) {
    phones.push_back(&StartPlayer());
    SearchInTurn({phones.back()}, kCupOfFour);
    RunFor(1s);
    for (Phone* phone : phones) EXPECT_EQ(litSeats(*phone), count) << phone->Name() << " of " << count;
  }
  phones.back()->Photograph("match/cup_waiting_room");
  phones.back()->Tap("Footer/Back");
  AwaitPage(*phones.back(), UIState::mode_tournoment);
  RunFor(1s);
  // The two who stayed must see the count fall from 3 to 2, so seats have to go dark as well as
  // light up.
  for (Phone* phone : {phones[0], phones[1]})
    EXPECT_EQ(litSeats(*phone), 2) << phone->Name() << " after a leave";
}

TEST_F(Tournament, ARejoinCatchesUpWithTheBracket) {
  const Phones phones = Enter(4, kCupOfFour);
  Beat(*phones[1], *phones[0]);
  // The connection goes while the other semi-final is already decided, so the phone has to restore
  // a finished match along with its own.
  phones[2]->SeverRoomConnection();
  AwaitPage(*phones[2], UIState::startup);
  Beat(*phones[2], *phones[3]);
  // Phone 1 won its semi-final first and therefore sits first in the final, as the last line below
  // expects.
  Beat(*phones[2], *phones[1]);
  for (Phone* phone : phones) {
    EXPECT_EQ(BracketOn(*phone), Line(phones[0], phones[1], phones[1]) +
                                     Line(phones[2], phones[3], phones[2]) +
                                     Line(phones[1], phones[2], phones[2]));
  }
}

TEST_F(Tournament, TheEighthBallIsNotReportedAsTheStartOfAMatch) {
  const Phones phones = Enter(4, kCupOfFour);
  auto [winner, loser] = AwaitMatch(*phones[0], *phones[1]);
  const auto isStarted = [] { return Game().room->matches.at(0)->isStarted; };
  phones[2]->WaitUntil(isStarted);
  // Cleared by hand on a phone that is only watching. If the last pot were reported as a start,
  // the flag would be set again and the last check would fail.
  phones[2]->Run([] { Game().room->matches.at(0)->isStarted = false; });
  winner.Win();
  // Makes sure that the win did include an eighth ball; with fewer the test would miss its case.
  ASSERT_EQ(winner->Run([] { return Game().Me()->pocketballs.size(); }), 8u);
  phones[2]->WaitUntil([] { return Game().room->matches.at(0)->winner != TurnType::none; });
  EXPECT_FALSE(phones[2]->Run(isStarted));
}

TEST_F(Tournament, APlayerCanRejoinAfterAnEarlyLoserHasLeft) {
  const Phones phones = Enter(4, kCupOfFour);
  Beat(*phones[1], *phones[0]);
  WalkAway(*phones[0]);
  phones[2]->SeverRoomConnection();
  AwaitPage(*phones[2], UIState::startup);
  AwaitPage(*phones[2], UIState::ingame);
  // Seat 0 is still listed for the phone that came back, but without a member of the room behind
  // it.
  EXPECT_TRUE(phones[2]->Run([] { return !Game().room->players.at(0)->roomPlayer; }));

  // The opponent has to see the player return before their match can go on.
  phones[3]->WaitUntil([] { return !Game().room->Match->playerDisconnected; });
  Beat(*phones[2], *phones[3]);
  Beat(*phones[2], *phones[1]);
  EXPECT_EQ(BracketOn(*phones[2]), BracketOn(*phones[1]));
  EXPECT_EQ(WinnerOn(*phones[1]), IdOf(*phones[2]));
}

// All that the calls below could change on the phone that they are aimed at.
std::string MatchStateOn(Phone& phone) {
  return phone.Run([] {
    const GameManager& game = Game();
    Json room = game.room->ToJson();
    // These run on by themselves, and would make two states differ when nothing had happened.
    for (Json& match : room["matches"]) match["turnTime"] = match["matchTime"] = 0;
    // The timer is reduced to whether it runs, for the same reason.
    return CompactJson({room, game.isRematchRequested, game.isRematchTriangleSet, game.netTurnTimer > 0,
                        game.Opponent()->profile->data.cues.size(), game.controller->cueBall->ToJson()});
  });
}

rooms::Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(Tournament, CallsFromAThirdPlayerOrWithBadArgumentsChangeNothing) {
  const Phones phones = Enter(4, kCupOfFour);
  Phone& victim = *phones[1];
  RunFor(1s);
  // Taken after a second's rest, so that nothing from the start of the match is still changing.
  const std::string before = MatchStateOn(victim);

  // The sender plays in the other semi-final. Most arguments are ones a real opponent could send,
  // so it is the sender that has to be turned down.
  phones[2]->Run(
      [](std::string opponentId) {
        rooms::View& view = *Game().view;
        const rooms::PlayerPtr to = Game().room->players[1]->roomPlayer;
        view.Call("ReceiveRealtimeData", to, 0.f, 0.f);
        view.Call("RequestRematch", to);
        view.Call("SetNewRandomTriangle", to, Game().room->Match->ballStartPoses);
        view.Call("RequestLastState", to, opponentId);
        view.Call("SelectCueOnline", to, std::string(R"({"name":"Forged"})"), true, 9, true, 9);
        view.Call("OnReceivePlayerCues", to, AsBytes("[{}]"));
        view.Call("OnMatchReport", to, Game().room->matches[0]->id, TurnType::player1, MatchReport::ended);
        view.Call("InvitedToClub", to, std::string("forged club"));
        const auto claim = [](int match, const std::string& id) {
          Game().tour->view->Call("SetWinner", rooms::Target::allViaServer, match, id);
        };
        claim(0, opponentId);
        // A cup of four has matches 0 to 2. The claims cover an index before the first, a match of
        // others, the final before it is reached and an index past the last. The sender's own
        // match, 1, is left out because a claim there could count.
        for (const int match : {-1, 0, 2, 3}) claim(match, Game().profile->client_id);
      },
      IdOf(*phones[0]));
  // Now the sender is the real opponent and the arguments are at fault: a coordinate that is not a
  // number, too few positions, JSON that breaks off, a list with an element of the wrong type.
  phones[0]->Run([] {
    rooms::View& view = *Game().view;
    const rooms::PlayerPtr to = Game().Opponent()->roomPlayer;
    view.Call("ReceiveRealtimeData", to, std::numeric_limits<float>::quiet_NaN(), 0.f);
    view.Call("SetNewRandomTriangle", to, std::vector<Vector2>(3));
    view.Call("SelectCueOnline", to, std::string("{"), true, 9, true, 9);
    view.Call("OnReceivePlayerCues", to, AsBytes("[{}, 7]"));
    view.Call("OnReceiveLastCueballPos", to, Vector3{1, 1, 0});
    view.Call("OnReceiveLastState", to, AsBytes(CompactJson(Game().room->ToJson())), std::string("[]"),
              std::string(), 1.f, -1, std::string(), 1.f, 1.f, true);
  });
  // Looks several times over about 0.2 seconds, to catch a change that comes late or is soon
  // undone.
  for (int frame = 0; frame < 6; ++frame) {
    RunFor(0.034s);
    ASSERT_EQ(MatchStateOn(victim), before);
  }
  EXPECT_THAT(victim.Run([] { return Game().profile->group.invites; }), testing::IsEmpty());

  // The same win is announced twice, and then the opponent claims the match too. The first claim
  // must hold, and the repeat must not put the winner into the second seat of the final as well.
  phones[2]->Run([] {
    for (int repeat = 0; repeat < 2; ++repeat) Game().tour->AnnounceWin(1);
  });
  RunFor(0.2s);
  phones[3]->Run([] { Game().tour->AnnounceWin(1); });
  RunFor(0.2s);
  EXPECT_THAT(BracketOn(victim), testing::EndsWith("\n" + IdOf(*phones[2]) + "-:\n"))
      << "a match has one winner";
}

TEST_F(Tournament, AWinnerWhoseOpponentNeverComesCanGoBack) {
  const Phones phones = Enter(4, kCupOfFour);
  // Both leave in the same instant, so neither is there to win.
  for (Phone* phone : {phones[2], phones[3]}) phone->Run([] { Game().LeaveGame(); });
  Beat(*phones[0], *phones[1]);
  phones[0]->Tap("Footer/Back");
  AwaitPage(*phones[0], UIState::tourChart);
  RunFor(1s);
  phones[0]->Photograph("match/winner_without_opponent");
  // The winner still has a final to come, even without an opponent, and so has to confirm the
  // leave.
  phones[0]->Back();
  phones[0]->Tap("LeaveGamePopup/Leave");
  AwaitPage(*phones[0], UIState::mainmenu);
  WalkAway(*phones[1]);
}

TEST_F(Tournament, AWinnerWaitingForTheFinalIsAskedBeforeGivingItUp) {
  const Phones phones = Enter(4, kCupOfFour);
  Beat(*phones[0], *phones[1]);
  Phone& waiting = *phones[0];
  waiting.Tap("Footer/Back");
  AwaitPage(waiting, UIState::tourChart);
  waiting.Back();
  waiting.WaitFor("You will lose your next match of the cup if you leave!");
  RunFor(0.5s);
  waiting.Photograph("match/leave_the_cup");
  // A second press of Back closes the question and leaves the player in the cup; it does not count
  // as a yes.
  waiting.Back();
  RunFor(0.5s);
  EXPECT_FALSE(waiting.Shows("LeaveGamePopup"));
  EXPECT_EQ(PageOf(waiting), UIState::tourChart);
  EXPECT_TRUE(waiting.Run([] { return Game().IsInRoom(); }));

  waiting.Tap("Footer/Back");
  waiting.Tap("LeaveGamePopup/Leave");
  AwaitPage(waiting, UIState::mainmenu);
  EXPECT_FALSE(waiting.Run([] { return Game().IsInRoom(); }));
  // The entry fee of 200 stays paid, and giving up the final brings neither a prize nor a further
  // charge.
  EXPECT_EQ(CoinsOf(waiting), kStartingCoins - 200) << "nothing is paid or taken for the final given up";
  // Whoever lost a semi-final has nothing left to give up, and is not asked.
  phones[1]->Tap("Footer/Back");
  AwaitPage(*phones[1], UIState::tourChart);
  phones[1]->Tap("Footer/Back");
  AwaitPage(*phones[1], UIState::mainmenu);
}

TEST_F(Tournament, AWinnerWhoIsRefusedByTheBackendDoesNotAdvanceAndAllCanGoBack) {
  const Phones phones = Enter(4, kCupOfFour);
  phones[2]->AllowError("API : Post");
  // A request with a missing value fails with "403".
  phones[2]->Run([] { Game().room->mode->name.reset(); });
  Beat(*phones[0], *phones[1]);
  Beat(*phones[2], *phones[3]);
  // Phone 2 has won on the table, but the final still shows an empty second seat.
  EXPECT_THAT(BracketOn(*phones[0]), testing::EndsWith("\n" + IdOf(*phones[0]) + "-:\n"));
  phones[2]->Photograph("match/refused_winner");
  for (Phone* phone : phones) WalkAway(*phone);
}

TEST_F(Tournament, AnOpponentWhoLeavesDuringTheCountdownSendsThePlayerBack) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  SearchInTurn({&one, &other}, "Duel Cup");
  AwaitPage(other, UIState::tourChart);
  other.Kill();
  AwaitPage(one, UIState::mainmenu);
  // Long enough for anything left over from the countdown to fire. The player must not be pulled
  // out of the menu into a match.
  RunFor(15s);
  EXPECT_EQ(PageOf(one), UIState::mainmenu);
  EXPECT_FALSE(one.Run([] { return Game().IsInRoom(); }));
  EXPECT_EQ(StandingOf(one), Standing{}) << "the fee comes back";
}

}  // namespace
}  // namespace lumen::test
