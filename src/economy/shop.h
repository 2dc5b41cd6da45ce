#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/offers_on_show.h"
#include "economy/shop_item.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class BoxesManager;
class CueManager;
class SocialManager;
struct CueParameters;
struct ItemBox;

// The one place where things are granted to the player and currencies are spent. Nothing here saves: the
// caller does when its whole action is done. `from` is the caller's reason, for the history and analytics.
class Shop : public Component {
 public:
  using Item = ShopItem;
  using Itemtype = lumen::Itemtype;
  using CurrencyType = lumen::CurrencyType;

  static inline Ref<Shop> instance;

  void Give(const Item& product, const std::string& from);
  // Grants an amount of coins, cash, scratch cards, spins or VIP points; nothing for other kinds.
  void Give(Itemtype item, const std::string& from, int count);
  void GiveBox(const Item& item, int count, const std::string& from);
  void GiveBox(const std::shared_ptr<ItemBox>& box, const std::string& from, bool showItems);
  void GiveCue(const std::string& name);
  void GiveCue(const std::shared_ptr<CueParameters>& cue);

  bool CanBuy(CurrencyType type, int count) const;
  // Runs `onPaied` only when the price was paid. `callShop` asks for the two events below.
  void Take(CurrencyType type, const std::string& from, int count, const std::function<void()>& onPaied,
            bool callShop);
  // Does nothing when the balance is too small.
  void Take(CurrencyType type, const std::string& from, int count);

  void GetOffers(std::function<void()> onOffer = {}, std::function<void()> onError = {});
  // Puts the backend's offers on show, in place of those before.
  void ReceiveOffers(const std::vector<Offer>& received);
  // Takes an offer page out, as when it has nothing to show.
  void WithdrawOffer(OfferPageKind kind);
  const OffersOnShow& Offers() const { return offers_; }

  Ref<CueManager> cueManager;
  Ref<SocialManager> social;
  Ref<lumen::BoxesManager> BoxesManager;

  Event<bool /*coinChanged*/, bool /*cashChanged*/> onTakeSuccsess;
  Event<CurrencyType> onTakeFail;

 protected:
  void OnCreate() override;

 private:
  void CountDownOffers();
  // Tells the carousel, if it was built, and hides the Offer button once none is left.
  void OfferWithdrawn(OfferPageKind kind);

  OffersOnShow offers_;
};

}  // namespace lumen
