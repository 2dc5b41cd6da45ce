// Whole games over a slow network, in which one player or both drop out at some moment after every shot.

#include <random>

#include "match/room.h"
#include "session/game_manager.h"
#include "support/match_test.h"

namespace lumen::test {
namespace {

constexpr int kMostShots = 25;

class RoughNetwork : public MatchTest, public testing::WithParamInterface<int> {
 protected:
  Seconds UpTo(double seconds) { return Seconds(std::uniform_real_distribution(0.0, seconds)(random_)); }
  bool Toss() { return random_() % 2 == 0; }

  void DropOut(Phone& phone) {
    if (Toss()) {
      phone.SeverRoomConnection();
    } else {
      phone.Minimize();
      RunFor(UpTo(4));
      phone.Restore();
    }
    phone.WaitUntil([] { return GameManager::instance->state == GameState::setupRoom; });
  }

 private:
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
};

TEST_P(RoughNetwork, BothPhonesKeepTheSameGame) {
  AllowPhoneError("API : Post");
  const std::string modes[] = {kEightBall, kNineBall, kCallEveryPocket};
  auto [first, second] =
      StartMatch(modes[GetParam() % std::size(modes)], {.frameRate = 60}, {.frameRate = 24});
  first->SetNetworkDelay(UpTo(0.15));
  second->SetNetworkDelay(UpTo(0.15));

  for (int shot = 0; shot < kMostShots; ++shot) {
    SCOPED_TRACE(shot);
    (first.IsMyTurn() ? first : second).PlayBestShot();
    const bool isDecided = Eventually([&] { return first.IsGameOver() || second.IsGameOver(); }, UpTo(7));
    if (isDecided) return;
    const bool isFirst = Toss();
    if (Toss() && Toss()) {
      (isFirst ? second : first)->SeverRoomConnection();
      RunFor(Toss() ? 0s : UpTo(4));
      if (first.IsGameOver() || second.IsGameOver()) return;
    }
    DropOut(isFirst ? first.phone() : second.phone());

    for (Phone* phone : {&first.phone(), &second.phone()})
      phone->WaitUntil([] { return !GameManager::instance->room->Match->playerDisconnected; });
    RunUntilTurnEnds(25s);
    if (first.IsGameOver() || second.IsGameOver()) return;
    ASSERT_EQ(first.RawTable(), second.RawTable());
    ASSERT_NE(first.IsMyTurn(), second.IsMyTurn());
    ASSERT_EQ(first.LastFoul(), second.LastFoul());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoughNetwork, testing::Range(0, 12));

}  // namespace
}  // namespace lumen::test
