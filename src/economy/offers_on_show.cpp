/*
 * Keeps the pages of the offer carousel and their countdowns. Receive rebuilds everything from a
 * new list, CountDown takes off a second and withdraws what has ended, and Withdraw keeps pages,
 * order and arrows in step.
 */
#include "economy/offers_on_show.h"

#include <algorithm>
#include <optional>

namespace lumen {
namespace {

std::optional<OfferPageKind> PageFor(const Offer& offer) {
  if (offer.type == "3in1") return OfferPageKind::bundle;
  if (offer.type == "dailydeal") return OfferPageKind::dailyDeals;
  if (offer.type == "cue_helldragon") return OfferPageKind::cue;
  return std::nullopt;
}

}  // namespace

void OffersOnShow::Receive(const std::vector<Offer>& received) {
  pages_.clear();
  carousel_.clear();
  // front() is read only inside the test, so an empty list is fine.
  showsArrows_ =
      std::ranges::any_of(received, [&](const Offer& offer) { return offer.type != received.front().type; });
  // The daily page counts from its first offer, and starts counting after the others.
  std::vector<Page> dailyPage;
  for (const Offer& offer : received) {
    const std::optional<OfferPageKind> kind = PageFor(offer);
    if (!kind) continue;
    Page& page = Include(*kind, dailyPage);
    if (*kind == OfferPageKind::dailyDeals) {
      page.offers.push_back(offer);
      if (page.offers.size() == 1) page.secondsLeft = static_cast<int>(offer.real_end_date);
    } else {
      // A later offer replaces both content and time.
      page.offers = {offer};
      page.secondsLeft = static_cast<int>(offer.real_end_date);
    }
  }
  pages_.insert(pages_.end(), dailyPage.begin(), dailyPage.end());
}

OffersOnShow::Page& OffersOnShow::Include(OfferPageKind kind, std::vector<Page>& dailyPage) {
  std::vector<Page>& list = kind == OfferPageKind::dailyDeals ? dailyPage : pages_;
  const auto found = std::ranges::find(list, kind, &Page::kind);
  if (found != list.end()) return *found;
  // Noted at the first offer, whichever list holds the page: a daily offer before a bundle gives
  // the carousel daily, bundle, but the pages bundle, daily.
  carousel_.push_back(kind);
  return list.emplace_back(Page{.kind = kind});
}

std::vector<OfferPageKind> OffersOnShow::CountDown() {
  std::vector<OfferPageKind> ended;
  for (Page& page : pages_) {
    // A page with 1 second left ends in this call.
    if (page.secondsLeft > 0) --page.secondsLeft;
    if (page.secondsLeft <= 0) ended.push_back(page.kind);
  }
  // Withdraw erases from pages_, so it must wait until the loop over them is done.
  for (const OfferPageKind kind : ended) Withdraw(kind);
  return ended;
}

bool OffersOnShow::Withdraw(OfferPageKind kind) {
  if (std::erase_if(pages_, [kind](const Page& page) { return page.kind == kind; }) == 0) return false;
  std::erase(carousel_, kind);
  showsArrows_ = pages_.size() > 1;
  return true;
}

// The pointer holds only until the pages change.
const OffersOnShow::Page* OffersOnShow::Find(OfferPageKind kind) const {
  const auto found = std::ranges::find(pages_, kind, &Page::kind);
  return found == pages_.end() ? nullptr : &*found;
}

}  // namespace lumen
