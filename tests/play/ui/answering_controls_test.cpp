// Controls whose work cannot be done here still answer: a link that no browser opens, a price in real money.

#include <gmock/gmock.h>

#include "platform/host/application.h"
#include "support/lobby.h"
#include "support/play_test.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;

// Inside a phone: a desktop without a browser, where every address comes back unopened.
void WithoutBrowser() {
  // Given as a start option it holds from launch; called inside Run it takes over from then on.
  Application::SetUrlOpener([](const std::string& url) { Application::ReportUrlNotOpened(url); });
}

// Each test runs once per language, and the parameter picks both the texts expected and the ending
// of the picture names, so the two runs do not overwrite each other's pictures.
class AnsweringControls : public PlayTest, public testing::WithParamInterface<Languege> {
 protected:
  bool IsPersian() const { return GetParam() == Languege::fa; }
  std::string Suffix() const { return IsPersian() ? "_fa" : "_en"; }

  // Call it right after the tap on a price. It leaves the notice closed, so that the next price
  // can be tapped.
  void ExpectNoPurchase(Phone& phone, const std::string& picture) {
    phone.WaitFor("StackedPopup");
    EXPECT_TRUE(phone.Sees(
        IsPersian() ? "این نسخه از بازی چیزی را با پول نمی‌فروشد."
                    : "This version of the game sells nothing for money."));
    RunFor(0.4s);
    phone.Photograph("controls/" + picture + Suffix());
    phone.Back();
    phone.WaitUntilGone("StackedPopup");
  }

  // Closes the notice with its button, where ExpectNoPurchase uses the back key.
  void ExpectUnopenedLink(Phone& phone, const std::string& url, const std::string& picture) {
    phone.WaitFor("StackedPopup");
    EXPECT_TRUE(phone.Sees(IsPersian() ? "هیچ مرورگری این نشانی را باز نکرد:"
                                       : "No browser could open this address:"));
    EXPECT_TRUE(phone.Sees(url));
    RunFor(0.4s);
    phone.Photograph("controls/" + picture + Suffix());
    phone.Tap("StackedPopup/Cancel");
    phone.WaitUntilGone("StackedPopup");
  }
};

TEST_P(AnsweringControls, ATermsLinkThatNoBrowserOpensShowsItsAddress) {
  // The opener must be replaced before launch, because the link is on the first screen shown.
  Phone& phone = StartPhone({.prepare = WithoutBrowser});
  RunFor(2s);
  SetLanguage(phone, GetParam());
  phone.Tap("Policy");
  ExpectUnopenedLink(phone, "https://lumenpool.example/privacy-policy/", "terms_link");
  // The terms must still be there, and still take an answer, once the notice is gone.
  phone.Tap("TermsPopup/Accept");
  WaitForMainMenu(phone);
}

TEST_P(AnsweringControls, TheChatBubbleOpensTheChannelOrSaysWhyNot) {
  Phone& phone = StartAtMainMenu(*this, GetParam());
  phone.Tap("Footer/Channel");
  // With the usual opener the address goes out once and no notice is needed. The Persian channel
  // is expected in both languages.
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre("https://lumenpool.example/fa/community"));
  phone.Run([] { WithoutBrowser(); });
  phone.Tap("Footer/Channel");
  ExpectUnopenedLink(phone, "https://lumenpool.example/fa/community", "channel_link");
  phone.Tap("Footer/Channel");
  phone.WaitFor("StackedPopup");
  phone.Back();
  phone.WaitUntilGone("StackedPopup");
  EXPECT_TRUE(phone.CanTap("Footer/Channel")) << "the back key closes the notice and nothing more";
}

TEST_P(AnsweringControls, PricesInRealMoneySayThatThisVersionHasNone) {
  Phone& phone = StartAtMainMenu(*this, GetParam());
  phone.Tap("Header/Coins");
  phone.Tap(Target("CoinSection/Offer/Price").Nth(0));
  ExpectNoPurchase(phone, "offer_price");
  phone.Tap(Target("CoinSection/Pack/Price").Nth(0));
  ExpectNoPurchase(phone, "pack_price");
  // Neither tap may have sent a purchase request to the server.
  EXPECT_THAT(phone.Requests("/purchase"), ElementsAre());
}

// Names the runs en and fa in place of their index.
INSTANTIATE_TEST_SUITE_P(Languages, AnsweringControls, testing::Values(Languege::eng, Languege::fa),
                         [](const auto& info) { return info.param == Languege::fa ? "fa" : "en"; });

}  // namespace
}  // namespace lumen::test
