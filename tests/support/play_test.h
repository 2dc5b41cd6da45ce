#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_watch.h"
#include "support/world.h"

namespace lumen::test {

// The fixture of whole-game scenarios: `World` has the clock and the services, `Phone` the rest.
//
//   class Wallet : public test::PlayTest {};
//
//   TEST_F(Wallet, SurvivesARestart) {
//     Phone& phone = StartPhone();
//     phone.Tap("Accept");
//     phone.WaitFor("MainMenu");
//     phone.Tap("Collect");
//     const auto coins = phone.Run([] { return GameManager::instance->profile->coin; });
//     phone.Restart();
//     phone.WaitFor("MainMenu");
//     EXPECT_EQ(phone.TextOf("Coins"), std::to_string(coins));
//     phone.Photograph("wallet/after_restart");
//   }
//
// The test fails when a phone crashes, or when a phone or the services log an error that it did not allow.
class PlayTest : public ::testing::Test, public World {
 protected:
  void TearDown() override;

  // Watches this process, which is where the services run.
  LogWatch servicesLog;
};

}  // namespace lumen::test
