// What an opponent who sends what no game would can do to a player: nothing that outlasts the match.

#include <functional>
#include <limits>

#include "config/config.h"
#include "economy/cue_manager.h"
#include "match/match_making.h"
#include "match/view_ids.h"
#include "platform/rooms/client.h"
#include "platform/widgets/label.h"
#include "play/match/match_scenario.h"
#include "profile/profile.h"
#include "social/ui_chat.h"
#include "support/hostile_peer.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

constexpr std::uintmax_t kMostSettingsGrowth = 1 << 20;
// Of the cup of two.
constexpr int kCupFee = 100;
constexpr int kCupPrize = 170;
// A frame is a sixtieth of a second; the rest leaves room for a busy machine (and the address sanitizer's
// slower code), and is far below the seconds that a picture decoded on the main thread takes.
#if defined(__SANITIZE_ADDRESS__)
constexpr Seconds kSlowestFrame = 0.5s;
#else
constexpr Seconds kSlowestFrame = 0.25s;
#endif

class HostileOpponent : public MatchScenario {
 protected:
  static std::vector<std::string> InvitesOf(Phone& phone) {
    return phone.Run([] { return Game().profile->group.invites; });
  }

  // The victim and the peer, who have not met yet.
  HostilePeer& PeerBeforePairing() {
    victim_ = &StartPlayer();
    return peer_.emplace(*this);
  }

  // Until the victim's first turn, the break. The peer's avatar may be given first.
  void Pair(const std::string& avatarLink = "") {
    if (!peer_) PeerBeforePairing();
    if (!avatarLink.empty()) peer_->SetAvatarLink(avatarLink);
    settingsBefore_ = StoredSettingsBytes(*victim_);
    SlowestFrame(*victim_);
    // What each heard is read from their logs.
    for (Phone* phone : {victim_, &peer_->Self()}) phone->Run([] { Log::SetEnabled(true); });
    auto [victim, peer] = StartMatch(*victim_, peer_->Self());
    victimPlayer_.emplace(victim);
    peerPlayer_.emplace(peer);
  }

  // The victim fouls, and the peer's turn begins: the victim's table now shows the peer's cue.
  void HandTurnToPeer() {
    victimPlayer_->MissEverything();
    RunUntilTurnEnds();
  }

  Phone& Victim() { return *victim_; }
  HostilePeer& Peer() { return *peer_; }

  // What the victim must show after every attack: it is still itself, and still answers at once.
  void ExpectHealthy() {
    EXPECT_LT(ResidentBytes(Victim()), kMostResidentBytes);
    EXPECT_LT(SlowestFrame(Victim()), kSlowestFrame);
    EXPECT_LT(StoredSettingsBytes(Victim()), settingsBefore_ + kMostSettingsGrowth);
  }

  // The peer leaves, the victim wins by it, and after a restart the saved profile holds just that win.
  void ExpectWinKept() {
    Peer().Self().Run([] { Game().QuitRoom(); });
    Victim().WaitUntil([] { return GameManager::LastGameoverCondition() == EndGameCondition::leave; });
    AwaitPage(Victim(), UIState::gameResult);
    const Standing won = StandingOf(Victim());
    EXPECT_EQ(won.coins, kStartingCoins + 50);
    EXPECT_EQ(won.xp, Victim().Run([] { return GameManager::Config().GetModeByName(kEightBall)->winXp; }));
    EXPECT_EQ(won.wins, 1);
    ExpectHealthy();
    LogInAgain(Victim());
    EXPECT_EQ(StandingOf(Victim()), won);
    ExpectHealthy();
  }

  // And it can find the next match.
  void ExpectSearchWorks() {
    Phone& other = StartPlayer();
    Search(Victim(), kEightBall);
    Victim().WaitUntil([] { return Game().IsInRoom(); });
    Search(other, kEightBall);
    AwaitMatch(Victim(), other);
  }

  std::optional<HostilePeer> peer_;
  std::optional<ScriptedPlayer> victimPlayer_;
  // The peer's own game, as the table sees it.
  std::optional<ScriptedPlayer> peerPlayer_;
  std::uintmax_t settingsBefore_ = 0;

 private:
  Phone* victim_ = nullptr;
};

TEST_F(HostileOpponent, CallsOfTheWrongShapeAreDropped) {
  Pair();
  Peer().Call("InvitedToClub", {1, 2.5, "three"}, kGameManagerView);
  Peer().Call("RequestRematch", {{{"v2", {1, 2}}}}, kGameManagerView);
  RunFor(1s);
  EXPECT_EQ(InvitesOf(Victim()).size(), 0);
  ExpectHealthy();
  ExpectWinKept();
}

TEST_F(HostileOpponent, ClubInvitationsCannotStopASave) {
  Pair();
  const std::string huge(200'000, '7');
  for (int i = 0; i < 5; ++i) Peer().Call("InvitedToClub", {huge + std::to_string(i)}, kGameManagerView);
  for (int i = 0; i < 80; ++i) Peer().Call("InvitedToClub", {std::to_string(100 + i)}, kGameManagerView);
  RunFor(1s);
  const std::vector<std::string> invites = InvitesOf(Victim());
  EXPECT_LE(invites.size(), 50);
  EXPECT_EQ(invites.back(), "179");
  ExpectHealthy();
  ExpectWinKept();
  ExpectSearchWorks();
}

// The victim's line breaks, and the peer answers its return with a record of its own, in which the peer has
// won already and the match pays a fortune. Only the victim's own clock can tell that it came back too late,
// and it has not: the match goes on, by the catalogue's rules.
TEST_F(HostileOpponent, AWinnerClaimedInTheAnswerToARejoinEndsNothing) {
  Pair();
  Peer().Deafen("RequestLastState", kGameManagerView);
  Victim().SeverRoomConnection();
  Victim().WaitUntil([] { return Game().onReceiveLastState != nullptr; });
  // The game sets its log anew as it comes back.
  Victim().Run([] { Log::SetEnabled(true); });
  Json answer = Peer().LastStateAnswer();
  Json record = ParseJson(answer[0]["bytes"].get<std::string>());
  Json& match = record["matches"][0];
  for (const char* seat : {"player1", "player2"})
    if (match[seat]["profile"]["client_id"] == IdOf(Peer().Self())) match["winner"] = match[seat]["turn"];
  ASSERT_TRUE(match.contains("winner"));
  record["mode"]["winXp"] = 1'000'000;
  record["mode"]["firstPrize"] = 1'000'000;
  answer[0]["bytes"] = CompactJson(record);
  Peer().Call("OnReceiveLastState", answer, kGameManagerView);

  AwaitReturn(*victimPlayer_, *peerPlayer_);
  EXPECT_EQ(Victim().CountLogLines("the opponent names"), 1);
  EXPECT_EQ(WinnerOn(Victim()), "");
  ExpectHealthy();
  ExpectPlayGoesOn(*victimPlayer_, *peerPlayer_);
  ExpectWinKept();
}

// Each answer is the whole table; asking again and again gets one a second. The room service holds the
// asker back to its rate of calls, and the victim answers its own input meanwhile.
TEST_F(HostileOpponent, RepeatedRequestsForTheLastStateAreAnsweredAtABoundedRate) {
  Pair();
  const std::string peerId = IdOf(Peer().Self());
  Peer().Call("RequestLastState", {peerId}, kGameManagerView, 2000);
  // The service lets them through at 200 a second.
  RunFor(12s);
  EXPECT_EQ(Victim().CountLogLines("Request Last State by"), 2000);
  // Its own game drops each answer, since it asked for none: one a second while they came.
  const int answers = Peer().Self().CountLogLines("The last state is dropped");
  EXPECT_GE(answers, 5);
  EXPECT_LE(answers, 10);
  ExpectHealthy();
  EXPECT_EQ(Peer().Self().CountLogLines("MM.Log : disconnected: "), 0);
  ExpectWinKept();
}

// Two hundred chats of a megabyte: the room service lets them through at its pace, while the victim reads
// them and plays on, until the sender has been held back so long that it is cut. The victim's connection
// stays.
TEST_F(HostileOpponent, AChatFloodCostsTheFlooderItsConnectionAndNotTheVictim) {
  Pair();
  Peer().Call("ShowChatOpponent", {std::string(1 << 20, 'M')}, kSocialView, 200);
  RunUntil([this] { return Peer().Self().CountLogLines("MM.Log : disconnected: operationNotAllowed") > 0; },
           90s);
  // The victim read what was relayed until then, a chat a second, each cut to a line.
  EXPECT_GT(Elapsed(), 30s);
  EXPECT_EQ(Victim().Run([] { return UIManager::instance->chatPopupOpponent->msgLbl->Text(); }),
            std::string(48, 'M'));
  ExpectHealthy();
  EXPECT_EQ(Victim().CountLogLines("MM.Log : disconnected: "), 0);
  ExpectWinKept();
}

// A small file can hold a picture of gigabytes; the size is read before anything is decoded.
TEST_F(HostileOpponent, AnAvatarTooLargeForAnyScreenIsRefusedUnread) {
  for (const int side : {20'000, 8'192}) {
    peer_.reset();
    HostilePeer& peer = PeerBeforePairing();
    const std::string path = "/avatar" + std::to_string(side) + ".png";
    const std::string link = peer.Serve(path, BlankPng(side, side));
    Victim().AllowError("Download Manager : The reply is not a picture");
    Pair(link);
    RunFor(20s);
    EXPECT_GE(Victim().Requests(path).size(), 1);
    EXPECT_LE(Victim().Requests(path).size(), 4);
    ExpectHealthy();
    ExpectWinKept();
  }
}

// Whatever the address gives, it is asked a few times, with growing pauses, and then no more: a page that
// is missing, one that is no picture, the victim's own backend, which serves no pictures, its room service,
// which speaks no HTTP and hangs up at once, and a file too large to read.
TEST_F(HostileOpponent, AFailingAvatarIsGivenUp) {
  const std::vector<std::function<std::string(HostilePeer&)>> links = {
      [](HostilePeer& peer) { return peer.Serve("/missing.png", "gone", 404, "text/html"); },
      [](HostilePeer& peer) { return peer.Serve("/page.png", "<html>a page</html>", 200, "text/html"); },
      [this](HostilePeer&) { return ServerUrl() + "avatar-nowhere.png"; },
      [this](HostilePeer&) {
        return fmt::format("http://{}:{}/avatar-in-a-room.png", ServicesAddress(), RoomsPort());
      },
      // Longer than any reply that the victim reads.
      [](HostilePeer& peer) { return peer.Serve("/huge.png", std::string(40 << 20, 'x')); },
  };
  for (const auto& linkOf : links) {
    peer_.reset();
    HostilePeer& peer = PeerBeforePairing();
    const std::string link = linkOf(peer);
    SCOPED_TRACE(link);
    const std::string path = link.substr(link.rfind('/'));
    Victim().AllowError("Download Manager : ");
    Pair(link);
    FastForward(60s);
    const std::size_t asked = Victim().Requests(path).size();
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 4);
    FastForward(120s);
    EXPECT_EQ(Victim().Requests(path).size(), asked);
    ExpectWinKept();
  }
}

// What an opponent says of itself is shown on the victim's table and kept in its records: a name cut to one
// line of a few dozen characters, chats to a phrase's length, cue records to a cue's.
TEST_F(HostileOpponent, TextsAndListsAreHeldToWhatAGameSends) {
  HostilePeer& peer = PeerBeforePairing();
  // Its own game publishes its profile as it joins the room.
  peer.Self().Run([] {
    Profile& own = *Game().profile;
    // As long as the backend takes; longer names and links are cut or dropped as well.
    own.name = std::string(10, '\n') + "Eve" + std::string(9, '\n') + "X";
  });
  Pair();
  HandTurnToPeer();
  Json cue = peer.Self().Run([] { return Game().profile->data.cue->ToJson(); });
  cue["name"] = "Ash\n\n\nAsh";
  peer.Call("SelectCueOnline", {CompactJson(cue), false, 0, false, 0}, kGameManagerView);
  Json manyCues = Json::array();
  for (int i = 0; i < 200; ++i) manyCues.push_back(cue);
  peer.Call("OnReceivePlayerCues", {{{"bytes", CompactJson(manyCues)}}}, kGameManagerView);
  peer.Call("ShowChatOpponent", {std::string(1 << 20, 'M')}, kSocialView);
  Victim().AllowError("The opponent's cues are unreadable");
  RunFor(1s);

  const auto seen = Victim().Run([] {
    const Profile& opponent = *Game().Opponent()->profile;
    return Json{{"name", opponent.name.value_or("")},
                {"cue", opponent.data.cue->name},
                {"cues", opponent.data.cues.size()},
                {"chat", UIManager::instance->chatPopupOpponent->msgLbl->Text()}};
  });
  EXPECT_EQ(seen["name"], "Eve         X");
  EXPECT_EQ(seen["cue"], "Ash   Ash");
  EXPECT_EQ(seen["cues"], 0);
  EXPECT_EQ(seen["chat"], std::string(48, 'M'));
  Victim().Photograph("hostile/texts");
  ExpectHealthy();
  ExpectWinKept();
}

// Each cue picture that an opponent names is downloaded, and kept for the next start within a bound: large
// ones not at all, and past a few dozen the oldest gives way.
TEST_F(HostileOpponent, CuePicturesHaveABoundOnDisk) {
  const auto cachedLinks = [this] {
    return Victim().Run([] {
      std::vector<std::string> links;
      for (const DownloadedCue& cue : CueManager::instance->downloadedCues) links.push_back(cue.link);
      return links;
    });
  };
  Pair();
  HandTurnToPeer();
  Json cue = Peer().Self().Run([] { return Game().profile->data.cue->ToJson(); });
  std::vector<std::string> sent;
  for (unsigned i = 0; i < 45; ++i) {
    const int height = i < 5 ? 1024 : 48;
    sent.push_back(Peer().Serve("/cue" + std::to_string(i) + ".png", NoisePng(1024, height, i)));
    cue["iconLink"] = sent.back();
    Peer().Call("SelectCueOnline", {CompactJson(cue), false, 0, false, 0}, kGameManagerView);
  }
  // Within the peer's turn, while the victim's table shows its cue.
  RunFor(10s);
  EXPECT_EQ(Victim().Requests("/cue").size(), sent.size());
  std::vector<std::string> kept = cachedLinks();
  EXPECT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 32);
  EXPECT_EQ(kept.back(), sent.back());
  ExpectHealthy();
  ExpectWinKept();
  EXPECT_EQ(cachedLinks(), kept);
}

struct OwnMaking {
  const char* what;
  // In the peer's game, before it searches.
  void (*change)();
  // Of the room's record, once the peer has made the room and before the victim joins it.
  void (*changeRecord)(Json& record);
  // The room is made by hand, as no game makes one: it does not show who its members are.
  bool hidesMembers = false;
};

void NoChange() {}
void NoRecordChange(Json&) {}

// The room that the peer's game would make for the search, but whose members' accounts are hidden. Its
// matchmaking leaves a room that it has not looked for, unless it expects one: a failed rejoin, sent first,
// leaves it expecting.
void MakeRoomThatHidesItsMembers() {
  Game().SetMode(GameManager::Config().GetModeByName(kEightBall));
  rooms::Client& client = rooms::Client::Main();
  client.SetPlayerProperties(Game().profile->ToHashtable());
  const Room& room = *Game().room;
  client.CreateRoom("hidden",
                    {.publishUserIds = false,
                     .maxPlayers = 2,
                     .playerTtlMs = 10000,
                     .emptyRoomTtlMs = 10000,
                     .properties = room.ToHashtableLong(),
                     .listedProperties = {"room"}},
                    MatchMaking::LobbyName(room.mode->name.value_or(""), room.matchMakingVersion));
}

// What the peer's own game puts in the room that it creates, or in the profile that it shows there.
const OwnMaking kOwnMakings[] = {
    {"a turn time of its own", [] { GameManager::Config().GetModeByName(kEightBall)->turnTime = -100'000; },
     NoRecordChange},
    {"a reward of its own",
     [] { GameManager::Config().GetModeByName(kEightBall)->winXp = std::numeric_limits<int>::max(); },
     NoRecordChange},
    {"another account's name", [] { Game().profile->client_id = "1"; }, NoRecordChange},
    {"an account id of 50,000 characters", [] { Game().profile->client_id = std::string(50'000, '7'); },
     NoRecordChange},
    {"every ball on one spot", NoChange,
     [](Json& record) {
       Json& rack = record["matches"][0]["ballStartPoses"];
       for (Json& place : rack) place = rack[0];
     }},
    {"practice, which pays nothing", NoChange, [](Json& record) { record["mode"]["isPractice"] = true; }},
    {"a prize of its own", NoChange,
     [](Json& record) { record["mode"]["firstPrize"] = record["mode"]["firstPrize"].get<int>() * 10; }},
    {"another table's trophy", NoChange, [](Json& record) { record["mode"]["trophy"] = "Grand Salon"; }},
    {"members whose accounts are hidden", NoChange, NoRecordChange, true},
};

// The victim leaves such a pairing before its fee is taken, and finds the next match.
TEST_F(HostileOpponent, APairingOfThePeersOwnMakingIsLeftBeforeTheFee) {
  for (const OwnMaking& making : kOwnMakings) {
    SCOPED_TRACE(making.what);
    peer_.reset();
    HostilePeer& peer = PeerBeforePairing();
    settingsBefore_ = StoredSettingsBytes(Victim());
    SlowestFrame(Victim());
    const std::size_t index = &making - kOwnMakings;
    peer.Self().Run([](std::size_t at) { kOwnMakings[at].change(); }, index);
    if (making.hidesMembers) {
      peer.Self().Run([] { MatchMaking::instance->Rejoin("nowhere", {}, {}); });
      RunFor(0.5s);
      peer.Self().Run([] { MakeRoomThatHidesItsMembers(); });
    } else {
      Search(peer.Self(), kEightBall);
    }
    peer.Self().WaitUntil([] { return Game().IsInRoom(); });
    Json record = peer.Self().Run([] { return Game().room->ToJson(); });
    making.changeRecord(record);
    peer.SetRoomProperty("room", {{"bytes", CompactJson(record)}});
    Search(Victim(), kEightBall);
    Victim().WaitUntil([] { return Game().IsInRoom(); });
    AwaitPage(Victim(), UIState::mainmenu);
    EXPECT_FALSE(Victim().Run([] { return Game().IsInRoom(); }));
    ExpectHealthy();
    LogInAgain(Victim());
    EXPECT_EQ(StandingOf(Victim()), Standing{});
    peer.Self().Close();
  }
  ExpectSearchWorks();
}

// In a cup of two the peer says that it has won its match before a ball has moved. The victim's match goes
// on, and when the peer leaves the victim wins the cup.
TEST_F(HostileOpponent, ACupResultClaimedBeforeItsMatchIsPlayedEndsNothing) {
  HostilePeer& peer = PeerBeforePairing();
  settingsBefore_ = StoredSettingsBytes(Victim());
  SlowestFrame(Victim());
  SearchInTurn({&Victim(), &peer.Self()}, "Duel Cup");
  for (Phone* phone : {&Victim(), &peer.Self()}) AwaitPage(*phone, UIState::ingame);
  const int match = Victim().Run([] { return Game().room->Match->index; });
  peer.Call("SetWinner", {match, IdOf(peer.Self())}, kTournamentView);
  RunFor(1s);
  EXPECT_EQ(WinnerOn(Victim()), "");
  EXPECT_TRUE(Victim().Run([] { return Game().room->Match->IsPlaying(); }));
  ExpectHealthy();

  peer.Self().Run([] { Game().QuitRoom(); });
  AwaitPage(Victim(), UIState::gameResult);
  EXPECT_EQ(WinnerOn(Victim()), IdOf(Victim()));
  Victim().WaitUntil([] { return !GameManager::VerifyMatchInProgress(); });
  const Standing won = StandingOf(Victim());
  EXPECT_EQ(won.coins, kStartingCoins - kCupFee + kCupPrize);
  LogInAgain(Victim());
  EXPECT_EQ(StandingOf(Victim()), won);
  ExpectHealthy();
}

// The peer stays in the room and connected, and in its turn sends neither a shot nor its clock.
TEST_F(HostileOpponent, ASilentTurnRunsOutAndTheVictimPlaysOn) {
  Pair();
  HandTurnToPeer();
  Peer().Self().Run([] { Game().StopSendData(); });
  victimPlayer_->WaitForTurn();
  EXPECT_EQ(victimPlayer_->LastFoul(), Pitok::timeout);
  victimPlayer_->MissEverything();
  RunUntilTurnEnds();
  ExpectHealthy();
  ExpectWinKept();
}

// The same peer also says, every few seconds, that it is back at the table, as a returning player does once.
// That restarts the victim's clock of the turn, but not its count of the peer's silence.
TEST_F(HostileOpponent, ASilentPeerWhoKeepsSayingItIsBackStillRunsOutOfTime) {
  Pair();
  HandTurnToPeer();
  Peer().Self().Run([] { Game().StopSendData(); });
  for (int said = 0; said < 24 && !victimPlayer_->IsMyTurn(); ++said) {
    Peer().Call("OnPlayerJoined", Json::array(), kGameManagerView);
    RunFor(5s);
  }
  ASSERT_TRUE(victimPlayer_->IsMyTurn());
  EXPECT_EQ(victimPlayer_->LastFoul(), Pitok::timeout);
  victimPlayer_->MissEverything();
  RunUntilTurnEnds();
  ExpectHealthy();
  ExpectWinKept();
}

// Questions whose answers this phone sends at once, asked as fast as the room service lets them through:
// were each answered, the victim would send as much as the peer, and the room service would hold it back,
// and cut it, for flooding. Each is answered a few times a second at most.
TEST_F(HostileOpponent, RepeatedQuestionsAreAnsweredAtABoundedRate) {
  struct Question {
    const char* call;
    int view;
    Json arguments;
    const char* answer;
    int mostAnswers;  // In the twelve seconds.
  };
  const Question questions[] = {
      {"OpponentIdle", kPlayerControllerView, {true}, "SendBackIdle", 12 * 4 + 1},
      {"OnRequestForCues", kGameManagerView, Json::array(), "OnReceivePlayerCues", 12 + 1},
  };
  Pair();
  for (const Question& question : questions) {
    SCOPED_TRACE(question.call);
    // Its own game drops each answer, which says how many came.
    Peer().Deafen(question.answer, question.view);
    Peer().Call(question.call, question.arguments, question.view, 2000);
    const int before = Peer().Self().CountLogLines(fmt::format("\"{}\" from", question.answer));
    // The service lets them through at 200 a second.
    RunFor(12s);
    const int answers = Peer().Self().CountLogLines(fmt::format("\"{}\" from", question.answer)) - before;
    EXPECT_GE(answers, 2);
    EXPECT_LE(answers, question.mostAnswers);
    ExpectHealthy();
    EXPECT_EQ(Victim().CountLogLines("MM.Log : disconnected: "), 0);
  }
  ExpectWinKept();
}

}  // namespace
}  // namespace lumen::test
