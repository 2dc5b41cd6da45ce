#pragma once

#include <vector>

#include "economy/offer.h"

namespace lumen {

// The pages of the offer carousel. Each shows one kind of the backend's offers.
enum class OfferPageKind { bundle, dailyDeals, cue };

// The backend's offers on show: the carousel's pages, in its order, and the seconds each has left. It counts
// down whether or not the carousel is built or open, so the menu's Offer button and the carousel read the
// same state, and an offer whose time ran out while nobody looked is gone when the carousel opens.
class OffersOnShow {
 public:
  struct Page {
    OfferPageKind kind;
    // The bundle and the cue page show the last such offer received; the daily page shows them all.
    std::vector<Offer> offers;
    int secondsLeft = 0;
  };

  // Replaces what was on show. Offers of an unknown type show nowhere.
  void Receive(const std::vector<Offer>& received);
  // One second passed. Returns the pages whose time ran out, which have left, in the order they were counted.
  std::vector<OfferPageKind> CountDown();
  // Takes a page out, as when it has nothing to show. False if it was not on show.
  bool Withdraw(OfferPageKind kind);

  bool Any() const { return !pages_.empty(); }
  // In the order their countdowns started: the bundle and the cue page as their first offer came, the daily
  // page after them.
  const std::vector<Page>& Pages() const { return pages_; }
  const Page* Find(OfferPageKind kind) const;
  // The carousel's order: each page where its first offer came.
  const std::vector<OfferPageKind>& Carousel() const { return carousel_; }
  // Whether the carousel shows its arrows.
  bool ShowsArrows() const { return showsArrows_; }

 private:
  Page& Include(OfferPageKind kind, std::vector<Page>& dailyPage);

  std::vector<Page> pages_;
  std::vector<OfferPageKind> carousel_;
  bool showsArrows_ = false;
};

}  // namespace lumen
