// A taste of the long run in soak/.

#include "support/lobby.h"
#include "support/play_test.h"
#include "support/random_tapper.h"

namespace lumen::test {
namespace {

using RandomTapping = PlayTest;

TEST_F(RandomTapping, NothingBreaksAndEveryScreenHasAWayOut) {
  Phone& phone = StartAtMainMenu(*this, Languege::eng, {.frameRate = 20});
  SetWallet(phone, 1'000'000, 5'000);
  RandomTapper tapper(*this, phone, 1);
  // Fifteen rounds of twenty gestures make 300 in all. Looking for the way out after each round
  // means that no round starts from a screen the one before got stuck on.
  for (int round = 0; round < 15; ++round) {
    for (int gesture = 0; gesture < 20; ++gesture) tapper.MakeGesture();
    tapper.FindWayOut();
  }
  EXPECT_GT(tapper.Taps().size(), 50u) << "The taps hardly left the main menu";
}

}  // namespace
}  // namespace lumen::test
