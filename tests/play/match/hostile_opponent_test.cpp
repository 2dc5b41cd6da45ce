// What an opponent who sends what no game would can do to a player: nothing that outlasts the match.

#include "match/view_ids.h"
#include "play/match/match_scenario.h"
#include "profile/profile.h"
#include "support/hostile_peer.h"

namespace lumen::test {
namespace {

constexpr std::int64_t kMostResidentBytes = 300 << 20;
constexpr std::uintmax_t kMostSettingsGrowth = 1 << 20;
// A frame is a sixtieth of a second; the rest leaves room for a busy machine and the sanitizers, and is far
// below the seconds that a picture decoded on the main thread takes.
constexpr Seconds kSlowestFrame = 0.25s;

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

  // The victim breaks and the hostile peer has the next turn. The peer's avatar may be given first.
  void Pair(const std::string& avatarLink = "") {
    if (!peer_) PeerBeforePairing();
    if (!avatarLink.empty()) peer_->SetAvatarLink(avatarLink);
    settingsBefore_ = StoredSettingsBytes(*victim_);
    SlowestFrame(*victim_);
    StartMatch(*victim_, peer_->Self());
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

 private:
  Phone* victim_ = nullptr;
  std::uintmax_t settingsBefore_ = 0;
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

// Each answer is the whole table; asking again and again gets one a second.
TEST_F(HostileOpponent, RepeatedRequestsForTheLastStateAreAnsweredAtABoundedRate) {
  Pair();
  const std::string peerId = IdOf(Peer().Self());
  Peer().Call("RequestLastState", {peerId}, kGameManagerView, 2000);
  RunFor(3s);
  ExpectHealthy();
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

// Whatever the address gives, it is asked a few times, with growing pauses, and then no more.
TEST_F(HostileOpponent, AFailingAvatarIsGivenUp) {
  HostilePeer& peer = PeerBeforePairing();
  const std::string link = peer.Serve("/missing.png", "gone", 404, "text/html");
  Victim().AllowError("Download Manager : ");
  Pair(link);
  FastForward(60s);
  EXPECT_EQ(Victim().Requests("/missing.png").size(), 4);
  FastForward(120s);
  EXPECT_EQ(Victim().Requests("/missing.png").size(), 4);
  ExpectWinKept();
}

}  // namespace
}  // namespace lumen::test
