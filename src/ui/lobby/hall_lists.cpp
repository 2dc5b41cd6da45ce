// The hall's two lists, their paging and the search.

#include <algorithm>

#include "config/config.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/widget.h"
#include "profile/profile.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_challenge_item.h"
#include "ui/lobby/ui_hall.h"
#include "ui/optional_parts.h"
#include "ui/shop/card_pool.h"

namespace lumen {
namespace {

constexpr char kOrders[] = "orders";
constexpr char kRequests[] = "requests";
constexpr char kNoChallenges[] = "404";
// A list that is pulled no further than this past its end is at rest.
constexpr float kRestingScroll = -1;

ChallengeItem ReadListing(const Json& listing) {
  return ChallengeItem::FromJson(JsonText(Member(listing, "data")));
}

// One player's malformed post must not cost everybody the page.
UIHall::ChallengeList ReadPage(const Json& page) {
  if (!page.is_array()) throw std::invalid_argument("the page of challenges is not a list");
  UIHall::ChallengeList items;
  for (const Json& listing : page) {
    try {
      items.push_back(ReadListing(listing));
    } catch (const std::exception& failure) {
      Log::Warning("A challenge is unreadable: {}", failure.what());
    }
  }
  return items;
}

void HideAll(const std::vector<Ref<UIChallengeItem>>& rows) {
  for (const Ref<UIChallengeItem>& row : rows) Deactivate(row);
}

}  // namespace

// Opens a new listing. A page request keeps the number it was sent under, and its reply is dropped
// once listing_ has moved on; otherwise a late page could fill a list that has been cleared since.
void UIHall::ShowTab(const std::string& tab) {
  ++listing_;
  currentTab = tab;
  TryGetNewItems = false;
  const auto show = [](Button& button, Widget& panel, bool isShown) {
    button.SetSprite(isShown ? "tab_active" : "tab");
    panel.SetAlpha(isShown ? 1 : 0);
  };
  show(*ordersTab, *ordersPanel, tab == kOrders);
  show(*requestsTab, *requestsPanel, tab == kRequests);
}

void UIHall::InitialOrders() { InitialOrders(0, getItemsCount); }

// Starts the orders afresh. The old rows are hidden before the request, since ShowsAnyOrder goes
// by active rows when a 404 comes in. A failure of this page closes the hall, unless it is the 404
// of an empty one.
void UIHall::InitialOrders(int from, int count) {
  ShowTab(kOrders);
  HideAll(generatedOrders);
  receivedOrders.clear();
  Deactivate(noOrdersNotice, searchItem);
  searchInput->SetValue("");

  // A reference into the profile: the stored challenge itself gets the current name, avatar and
  // rank before its row is drawn.
  ChallengeItem& own = SignedInProfile().data.challengeSchedule;
  own.name = SignedInProfile().name.value_or("");
  own.avatar = SignedInProfile().data.avatar;
  own.rank = SignedInProfile().rank;
  myOrder->Init(own);
  Activate(myOrder, own.schedule.active);
  ordersGrid->Reposition();
  GetOrders(from, count, [this] { Close(); });
}

void UIHall::GetOrders(int from, int count, std::function<void()> onError) {
  ordersLoading->SetActive(true);
  const auto onPage = [this, from, listing = listing_](const Respond& respond) {
    if (listing == listing_) OnOrders(from, respond.ParseData());
  };
  const auto onFailure = [this, onError, listing = listing_](const Respond& respond) {
    Log::Info(respond.ToMaskedString());
    if (listing != listing_) return;
    ordersLoading->SetActive(false);
    // The same 404 has two meanings. With no row showing, the hall is empty and says so; with
    // rows, there is nothing further to load, and the null onError from OnFrame lets that pass
    // quietly.
    if (respond.response_type == kNoChallenges && !ShowsAnyOrder()) {
      noOrdersNotice->SetActive(true);
      SignedInProfile().data.challengesRequested.clear();
    } else if (onError) {
      onError();
    }
  };
  Services::social().ChallengeGetOrders(from, count, WhileAlive(this, onPage), WhileAlive(this, onFailure));
}

// Adds a page to what has come so far, without the player's own challenge and without repeats,
// then redraws from the whole list.
void UIHall::OnOrders(int from, const Json& page) {
  for (const ChallengeItem& item : ReadPage(page)) {
    if (item.client_id != SignedInProfile().client_id && std::ranges::count(receivedOrders, item) == 0) {
      receivedOrders.push_back(item);
    }
  }
  GenerateOrderItems(receivedOrders, /*reset=*/from == 0);
  // Counts the raw listings, unreadable and skipped ones included: 20 listings from 20 on lead to
  // 40, even if 3 of them were dropped. Counting rows would ask for some listings again.
  getItemsFrom = from + static_cast<int>(page.size());
  Deactivate(ordersLoading, noOrdersNotice);
}

void UIHall::GenerateOrderItems(const ChallengeList& items, bool reset) {
  FillCards(generatedOrders, rowPrefab, *ordersGrid, items, [this](UIChallengeItem& row, const auto& item) {
    row.Init(item);
    const auto sent = std::ranges::find(sendedRequests, item);
    // A challenge already sent gets a second Init, with the mode it was sent with.
    if (sent != sendedRequests.end()) row.Init(GameManager::Config().GetModeByName(sent->mode));
  });
  if (reset) ordersList->ResetPosition();
}

// Hidden rows stay in generatedOrders, so its size would not tell.
bool UIHall::ShowsAnyOrder() const {
  return std::ranges::any_of(generatedOrders, [](const auto& row) { return row->object().IsActive(); });
}

// Looks at the pull at most once per tryNewItemsDelay. TryGetNewItems is a latch: one pull past
// minScrollToUpdate asks for one page, and the next has to wait until the list has come back to
// rest. With a limit of -50, say, -60 asks, -30 keeps waiting and 0 makes it ready again.
void UIHall::OnFrame() {
  if (Time::RealNow() <= lastTime) return;
  lastTime = Time::RealNow() + tryNewItemsDelay;
  const float pull = ordersList->ConstrainOffset().y;
  if (TryGetNewItems) {
    TryGetNewItems = pull < kRestingScroll;
  } else if (currentTab == kOrders && pull < minScrollToUpdate) {
    TryGetNewItems = true;
    GetOrders(getItemsFrom, getItemsCount, nullptr);
  }
}

// The result gets a row of its own, apart from receivedOrders, so paging does not count it. The
// input is emptied after a hit, while a failed search keeps its text for another try.
void UIHall::Search() {
  const auto hideResult = [this] {
    Deactivate(searchItem);
    ordersGrid->Reposition();
  };
  if (searchInput->Value().empty()) return hideResult();

  const auto onFound = [this](const Respond& respond) {
    searchItem->Init(ReadListing(respond.ParseData()));
    Activate(searchItem, true);
    ordersGrid->Reposition();
    ordersList->ResetPosition();
    Deactivate(ordersLoading, noOrdersNotice);
    searchInput->SetValue("");
  };
  const auto onFailure = [this, hideResult](const Respond& respond) {
    Log::Info(respond.ToMaskedString());
    Deactivate(ordersLoading);
    hideResult();
  };
  Services::social().ChallengeSearch(searchInput->Value(), WhileAlive(this, onFound),
                                     WhileAlive(this, onFailure));
}

void UIHall::InitialRequests() { InitialRequests(0, getItemsCount); }

// Unlike the orders, a page replaces the whole list, and a failure other than 404 is only logged,
// with the tab left open.
void UIHall::InitialRequests(int from, int count) {
  ShowTab(kRequests);
  HideAll(generatedRequests);
  receivedRequests.clear();
  requestsLoading->SetActive(true);
  noRequestsNotice->SetActive(false);

  const auto onPage = [this, from, listing = listing_](const Respond& respond) {
    if (listing != listing_) return;
    const Json page = respond.ParseData();
    receivedRequests = ReadPage(page);
    GenerateRequestItems(receivedRequests);
    getRequestsItemsFrom = from + static_cast<int>(page.size());
    requestsLoading->SetActive(false);
  };
  const auto onFailure = [this, listing = listing_](const Respond& respond) {
    Log::Info(respond.ToMaskedString());
    if (listing != listing_) return;
    requestsLoading->SetActive(false);
    noRequestsNotice->SetActive(respond.response_type == kNoChallenges);
  };
  Services::social().ChallengeGetRequests(from, count, WhileAlive(this, onPage), WhileAlive(this, onFailure));
}

void UIHall::GenerateRequestItems(const ChallengeList& items) {
  FillCards(generatedRequests, rowPrefab, *requestsGrid, items,
            [](UIChallengeItem& row, const ChallengeItem& item) { row.Init(item); });
  requestsList->ResetPosition();
}

}  // namespace lumen
