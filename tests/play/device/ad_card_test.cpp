/*
 * Shows the ad card three times and checks what its callback reports: false when it is closed by
 * its button or by Back, true when it runs out.
 */
#include "scenes/ad_card.h"

#include "support/play_test.h"
#include "ui/text/localizer.h"

namespace lumen::test {
namespace {

using AdCard = PlayTest;

// Lives in the phone.
std::vector<bool> closings;

TEST_F(AdCard, CountsAsWatchedOnlyWhenItRunsOut) {
  Phone& phone = StartPhone({.scene = ""});
  const auto show = [] { ShowAdCard([](bool watched) { closings.push_back(watched); }); };

  phone.Run(show);
  RunFor(2.5s);
  // 2.5 s lies midway between two whole seconds, so a slight delay does not change the reading.
  EXPECT_EQ(phone.TextOf("AdCard/Seconds"), "3");
  phone.Photograph("device/ad_card_en");
  phone.Tap("AdCard/Close");
  phone.Run([] { Localizer::Instance()->languege = Languege::fa; });
  phone.Run(show);
  phone.WaitFor("برای دریافت جایزه تا پایان تماشا کنید.", 1s);
  phone.Photograph("device/ad_card_fa");
  phone.Back();
  phone.Run(show);
  phone.WaitUntilGone("AdCard", 5.1s);
  EXPECT_THAT(phone.Run([] { return closings; }), ::testing::ElementsAre(false, false, true));
}

}  // namespace
}  // namespace lumen::test
