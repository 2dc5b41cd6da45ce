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

  // The victim breaks and the hostile peer has the next turn.
  void Pair() {
    victim_ = &StartPlayer();
    peer_.emplace(*this);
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

 private:
  Phone* victim_ = nullptr;
  std::optional<HostilePeer> peer_;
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

}  // namespace
}  // namespace lumen::test
