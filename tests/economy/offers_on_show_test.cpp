// The offers on show: which pages the carousel holds, in what order, and how their time runs out.

#include <gmock/gmock.h>

#include "economy/offers_on_show.h"

namespace lumen::test {
namespace {

using Kind = OfferPageKind;
using testing::ElementsAre;

Offer OfferOf(const std::string& type, int seconds, const std::string& name = "") {
  return {.name = name, .type = type, .real_end_date = seconds};
}

std::vector<Kind> KindsOf(const OffersOnShow& offers) {
  std::vector<Kind> kinds;
  for (const OffersOnShow::Page& page : offers.Pages()) kinds.push_back(page.kind);
  return kinds;
}

TEST(OffersOnShow, GatherTheOffersOntoTheirPages) {
  OffersOnShow offers;
  offers.Receive({OfferOf("dailydeal", 5, "best"), OfferOf("3in1", 99, "first"), OfferOf("unknown", 1),
                  OfferOf("dailydeal", 50, "great"), OfferOf("3in1", 10, "second"),
                  OfferOf("cue_helldragon", 15)});
  // The carousel keeps the order of the first offer of each page; the daily page counts after the others.
  EXPECT_THAT(offers.Carousel(), ElementsAre(Kind::dailyDeals, Kind::bundle, Kind::cue));
  EXPECT_THAT(KindsOf(offers), ElementsAre(Kind::bundle, Kind::cue, Kind::dailyDeals));
  EXPECT_TRUE(offers.ShowsArrows());

  const OffersOnShow::Page& bundle = *offers.Find(Kind::bundle);
  EXPECT_EQ(bundle.offers.size(), 1u);
  EXPECT_EQ(bundle.offers[0].name, "second");
  EXPECT_EQ(bundle.secondsLeft, 10);
  const OffersOnShow::Page& daily = *offers.Find(Kind::dailyDeals);
  EXPECT_EQ(daily.offers.size(), 2u);
  EXPECT_EQ(daily.secondsLeft, 5);

  // New offers replace all of them.
  offers.Receive({OfferOf("3in1", 3), OfferOf("3in1", 4)});
  EXPECT_THAT(offers.Carousel(), ElementsAre(Kind::bundle));
  EXPECT_FALSE(offers.ShowsArrows());
  offers.Receive({OfferOf("unknown", 3)});
  EXPECT_FALSE(offers.Any());
}

TEST(OffersOnShow, APageLeavesWhenItsTimeIsUpOrItIsWithdrawn) {
  OffersOnShow offers;
  offers.Receive({OfferOf("dailydeal", 2), OfferOf("cue_helldragon", 0), OfferOf("3in1", 2)});
  EXPECT_THAT(offers.CountDown(), ElementsAre(Kind::cue));
  EXPECT_TRUE(offers.ShowsArrows());
  EXPECT_EQ(offers.Find(Kind::bundle)->secondsLeft, 1);
  // Those that end together leave in the order they were counted.
  EXPECT_THAT(offers.CountDown(), ElementsAre(Kind::bundle, Kind::dailyDeals));
  EXPECT_FALSE(offers.Any());

  offers.Receive({OfferOf("3in1", 9), OfferOf("cue_helldragon", 9)});
  EXPECT_TRUE(offers.Withdraw(Kind::cue));
  EXPECT_FALSE(offers.Withdraw(Kind::cue));
  EXPECT_FALSE(offers.Withdraw(Kind::dailyDeals));
  EXPECT_THAT(offers.Carousel(), ElementsAre(Kind::bundle));
  EXPECT_FALSE(offers.ShowsArrows());
  EXPECT_THAT(offers.CountDown(), testing::IsEmpty());
  EXPECT_EQ(offers.Find(Kind::bundle)->secondsLeft, 8);
}

}  // namespace
}  // namespace lumen::test
