// A hundred thousand random gestures. Run them under the sanitizers too.

#include "support/random_tapper.h"

#include "session/game_manager.h"
#include "soak/soak.h"
#include "support/lobby.h"

namespace lumen::test {
namespace {

constexpr int kGesturesPerRun = 2500;
constexpr int kFrameRate = 15;

class RandomTapping : public SoakTest {
 protected:
  Phone& StartPlayer() {
    return StartAtMainMenu(*this, OneOf({Languege::eng, Languege::fa}),
                           {.width = OneOf({960, 1280, 1600}),
                            .frameRate = kFrameRate,
                            .seed = GetParam(),
                            .keepsWholeLog = true});
  }

  // The rich reach what must be bought, and the poor are turned away from it.
  void ChangeFortune(Phone& phone) {
    if (OneIn(4)) SetWallet(phone, OneOf({0, 1000, 50'000'000}), OneOf({0, 20, 50'000}));
  }

  // A random tap may have chosen to play offline.
  void GoOnline(Phone& phone) {
    if (!phone.Run([] { return GameManager::instance->isOnline; })) {
      phone.Restart();
      RunFor(5s);
      RandomTapper(*this, phone, 0).FindWayOut();
    }
    WaitForMainMenu(phone);
  }

  // Timers run out, and a new day brings new missions.
  void LetTimePass(Phone& phone) {
    phone.Kill();
    SkipAhead(UpTo(2 * 24 * 3600));
    phone.Launch();
  }
};

TEST_P(RandomTapping, Alone) {
  Phone& phone = StartPlayer();
  RandomTapper tapper(*this, phone, GetParam());
  for (int left = Scaled(kGesturesPerRun); left > 0;) {
    ChangeFortune(phone);
    for (int round = OneOf({10, 30, 90}); round > 0 && left > 0; --round, --left) tapper.MakeGesture();
    if (OneIn(10)) LetTimePass(phone);
    tapper.FindWayOut();
  }
  RecordProperty("controls", static_cast<int>(tapper.Taps().size()));
}

// Two who tap at random would hardly ever meet, so every other round begins in a match.
TEST_P(RandomTapping, AgainstEachOther) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  RandomTapper tappers[] = {{*this, one, 100u + GetParam()}, {*this, other, 200u + GetParam()}};
  for (int left = Scaled(kGesturesPerRun); left > 0;) {
    for (Phone* phone : {&one, &other}) {
      GoOnline(*phone);
      ChangeFortune(*phone);
    }
    if (OneIn(2)) StartMatch(one, other, OneOf({kEightBall, kNineBall, kCallEveryPocket}));
    for (int round = 100; round > 0 && left > 0; --round, --left) tappers[OneIn(2)].MakeGesture();
    for (RandomTapper& tapper : tappers) tapper.FindWayOut();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTapping, testing::Range(0, 20));

}  // namespace
}  // namespace lumen::test
