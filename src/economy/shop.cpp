/*
 * Grants items and currencies, takes payments and keeps the backend's offers on show. Give picks a
 * helper by the item's type, and the helpers change the signed-in profile; they look for what the
 * player already holds first, so a second grant of a cue, avatar or chat pack adds no duplicate.
 * Both forms of Take pass CanBuy before Spend, which itself checks no balance. Offers arrive
 * through ReceiveOffers, are counted down by a clock listener and leave through OfferWithdrawn.
 */
#include "economy/shop.h"

#include <algorithm>
#include <array>

#include "config/config.h"
#include "device/analytics.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/owned_cues.h"
#include "platform/core/json.h"
#include "platform/host/application.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/social_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using StringExtentions::Red;
using StringExtentions::Yellow;

// GetOffers returns at once for these, so neither of its callbacks is run.
constexpr std::array<std::string_view, 3> kVersionsWithoutOffers{"1.0.0.3", "1.0.0.4", "1.0.0.5"};

void RefreshHeader() { UIManager::instance->UpdateUI(true, true, false); }

void Report(const std::string& action, int amount) {
  Analytics::Instance()->SendEvent("shop", action, std::to_string(amount));
}

bool IsCurrency(Itemtype type) { return type == Itemtype::coin || type == Itemtype::cash; }

void ReportSource(Itemtype currency, int amount, const std::string& id) {
  const std::string name = EnumName(currency);
  Analytics::Instance()->SourceResource(name, static_cast<float>(amount), name, id);
}

// False for a kind that is no plain amount.
bool AddAmount(Itemtype type, int count, const std::string& from) {
  switch (type) {
    case Itemtype::coin:
      SignedInProfile().AddCoin(count, from);
      return true;
    case Itemtype::cash:
      SignedInProfile().AddCash(count, from);
      return true;
    case Itemtype::scratch:
      SignedInProfile().AddScratch(count, from);
      return true;
    case Itemtype::spin:
      SignedInProfile().AddSpin(count, from);
      return true;
    case Itemtype::vipPoint:
      SignedInProfile().data.vip += count;
      return true;
    default:
      return false;
  }
}

void Spend(CurrencyType type, const std::string& from, int count) {
  const std::string name = EnumName(type);
  Analytics::Instance()->SinkResource(name, static_cast<float>(count), name, name);
  // CanBuy refuses any type but coin and cash, so the other branch can only be cash.
  if (type == CurrencyType::coin) {
    SignedInProfile().TakeCoin(count, from);
  } else {
    SignedInProfile().TakeCash(count, from);
  }
  Report("take_" + name + "_" + from, count);
}

// Null unless the item carries a cue with a name.
std::shared_ptr<CueParameters> CarriedCue(const ShopItem& product) {
  // An unreadable or nameless cue comes back as null, and Give then falls back on the item's own
  // name.
  try {
    auto cue = CueParameters::FromJson(product.extra.value_or(""));
    return cue->name.empty() ? nullptr : cue;
  } catch (const JsonError&) {
    return nullptr;
  }
}

// Pieces may have put a cue among the player's before it is opened; getting the whole cue opens it.
void GiveHeldCue(CueParameters& held) {
  if (held.isOpen) return Log::Info(Yellow("shop Give Cue: player already have cue With Name: ") + held.name);
  held.isOpen = true;
  // Opening also counts the locks as removed: with lockCount 5 and lockRemoved 2 the latter
  // becomes 5, while a higher number is kept.
  held.lockRemoved = std::max(held.lockRemoved, held.lockCount);
}

void GivePiecesOfNewCue(const std::string& name, int count, const std::string& from) {
  const auto listed = GameManager::Config().GetCue(name);
  if (!listed) return Log::Info(Red("No Cue Found With Name: ") + name);

  // The catalogue ignores case, so the player may hold this cue after all.
  auto cue = FindOwnedCue(SignedInProfile().data, listed->name);
  // The catalogue's entry is copied rather than shared, because the pieces change the object they
  // are added to.
  if (!cue) cue = SignedInProfile().data.cues.emplace_back(listed->Copy());
  cue->AddUpgradePices(count, from);
}

void GiveAvatar(const std::string& name) {
  const auto listed = GameManager::Config().GetAvatar(name);
  if (!listed) return Log::Info("give avatar error: no avatar is named {}", name);

  Data& data = SignedInProfile().data;
  data.avatar = listed->Copy();
  data.avatar->isOwned = data.avatar->isUsing = true;
  UIManager::instance->playerAvatar->SetSpriteName(data.avatar->icon);

  // An equal avatar already in the list is not added again. The loop below sets isUsing by the
  // same comparison, so the flag moves from the old avatar to the new one.
  const auto isGranted = [&](const auto& avatar) { return *avatar == *data.avatar; };
  if (std::ranges::none_of(data.avatars, isGranted)) data.avatars.push_back(data.avatar);
  for (const auto& avatar : data.avatars) avatar->isUsing = isGranted(avatar);
}

void GiveChatPack(const std::optional<std::string>& name) {
  const Chat wanted{.name = name};
  std::vector<Chat>& owned = SignedInProfile().data.chats;
  const std::vector<Chat>& packs = GameManager::Config().chatPacks;
  const auto listed = std::ranges::find(packs, wanted);
  // A pack that is not listed or is already owned ends here, which keeps chats free of duplicates.
  if (listed == packs.end() || std::ranges::count(owned, wanted) > 0) return;

  Chat pack = listed->Copy();
  pack.isOwned = pack.isUsing = true;
  // The social manager is told before the move on the next line, after which pack can no longer be
  // relied on.
  Tell(SocialManager::instance, &SocialManager::AddChatPack, pack);
  owned.push_back(std::move(pack));
}

std::vector<Offer> ReadOffers(const Respond& reply) {
  const Json list = reply.ParseData();
  if (!list.is_array()) throw JsonError("The offers are no list");
  std::vector<Offer> offers;
  // One bad offer discards the whole reply: the exception leaves before ReceiveOffers runs, so the
  // offers on show stay as they were.
  for (const Json& offer : list) offers.push_back(Offer::FromJsonStore(JsonText(offer)));
  return offers;
}

}  // namespace

void Shop::OnCreate() { instance = this; }

void Shop::Give(const Item& product, const std::string& from) {
  const auto report = [&](const std::string& kind) {
    Report("give_" + kind + "_" + from, product.FinalCount());
  };
  const std::string kind = EnumName(product.type);

  switch (product.type) {
    case Itemtype::coin:
    case Itemtype::cash:
      // Currencies get the discount bonus, so 100 coins at discount 50 add 150; scratches and
      // spins below add the bare count.
      AddAmount(product.type, product.FinalCount(), from);
      report(kind);
      ReportSource(product.type, product.FinalCount(), product.id);
      break;
    case Itemtype::scratch:
    case Itemtype::spin:
      AddAmount(product.type, product.count, from);
      report(kind);
      break;
    case Itemtype::vipPoint:
      AddAmount(product.type, product.vipPoint, from);
      report("vip");
      break;
    case Itemtype::box:
      GiveBox(product, product.count, from);
      report(kind);
      break;
    case Itemtype::cue:
      // A cue carried in extra goes first, with its own levels; the name alone brings the
      // catalogue's version.
      if (const auto cue = CarriedCue(product)) {
        GiveCue(cue);
      } else {
        GiveCue(product.name.value_or(""));
      }
      report(kind);
      break;
    case Itemtype::upgrade:
      if (const auto owned = FindOwnedCue(SignedInProfile().data, product.cue.value_or(""))) {
        return owned->AddUpgradePices(product.count, from);
      }
      GivePiecesOfNewCue(product.cue.value_or(""), product.count, from);
      report(kind);
      break;
    case Itemtype::avatar:
    case Itemtype::avatarRandom:
      GiveAvatar(product.name.value_or(""));
      report("avatar");
      break;
    case Itemtype::chat:
      GiveChatPack(product.name);
      break;
    case Itemtype::subscribe:
      report(kind);
      break;
    default:
      break;
  }
  RefreshHeader();
}

void Shop::Give(Itemtype item, const std::string& from, int count) {
  const std::string kind = EnumName(item);
  Log::Info("Give: {} from: {} count: {}", kind, from, count);
  // The test itself does the granting. A kind that is no plain amount adds nothing and sends no
  // analytics, so just the log line and the header refresh remain.
  if (AddAmount(item, count, from)) Report("give_" + kind + from, count);
  if (IsCurrency(item)) ReportSource(item, count, kind);
  RefreshHeader();
}

void Shop::GiveBox(const Item& item, int count, const std::string& from) {
  for (int i = 0; i < count; ++i) {
    // Each pass creates a separate box, so a count of 3 adds three, and 0 or less adds none.
    GiveBox(BoxesManager->CreateBox(item.name.value_or(""), ReceiveType::shop, false), from, false);
  }
}

void Shop::GiveBox(const std::shared_ptr<ItemBox>& box, const std::string& from, bool /*showItems*/) {
  // A locked box gets a slot only after AddBox has accepted it.
  if (BoxesManager->AddBox(box, from) && box->isLock) UIManager::instance->AddBoxToSlots(box, false);
}

void Shop::GiveCue(const std::string& name) {
  const auto listed = GameManager::Config().GetCue(name);
  if (!listed) return Log::Info(Red("shop Give Cue: No Cue Found With Name: ") + name);
  // Looks the cue up by its catalogue spelling, since the given name may differ in case.
  if (const auto held = FindOwnedCue(SignedInProfile().data, listed->name)) return GiveHeldCue(*held);
  GiveCue(listed->Copy());
}

void Shop::GiveCue(const std::shared_ptr<CueParameters>& cue) {
  if (!cue) return Log::Info(Red("shop Give Cue: No Cue Found With Name: "));
  cue->isOpen = true;

  Data& data = SignedInProfile().data;
  if (const auto held = FindOwnedCue(data, cue->name)) {
    // The upgrade level decides which cue stays: held 3 against new 1 keeps the held one and opens
    // it if needed, while held 1 against new 3 is replaced.
    if (held->currentUpgradeLevel >= cue->currentUpgradeLevel) return GiveHeldCue(*held);
    std::erase(data.cues, held);
    // Without this the player's data.cue would still point at the object just taken out of cues.
    // It is dereferenced, so it must be set.
    if (*data.cue == *cue) data.cue = cue;
  }
  data.cues.push_back(cue);
}

bool Shop::CanBuy(CurrencyType type, int count) const {
  // An equal balance is enough: 20 cash pays a price of 20. CurrencyType::none is refused whatever
  // the count.
  if (type == CurrencyType::coin) return SignedInProfile().coin >= count;
  return type == CurrencyType::cash && SignedInProfile().cash >= count;
}

void Shop::Take(CurrencyType type, const std::string& from, int count, const std::function<void()>& onPaied,
                bool callShop) {
  if (!CanBuy(type, count)) {
    if (callShop) onTakeFail(type);
    return;
  }
  Spend(type, from, count);
  // onPaied is called unchecked and must hold a function. It runs before onTakeSuccsess, so
  // listeners find the goods already granted.
  onPaied();
  if (callShop) onTakeSuccsess(type == CurrencyType::coin, type == CurrencyType::cash);
}

void Shop::Take(CurrencyType type, const std::string& from, int count) {
  if (!CanBuy(type, count)) return;
  Spend(type, from, count);
  RefreshHeader();
}

void Shop::GetOffers(std::function<void()> onOffer, std::function<void()> onError) {
  if (std::ranges::count(kVersionsWithoutOffers, Application::Version()) > 0) return;

  const auto onReply = [onOffer](const Respond& reply) {
    Shop::instance->ReceiveOffers(ReadOffers(reply));
    UIManager::instance->ActiveMainOfferButton(false);
    if (onOffer) onOffer();
  };
  const auto onFailure = [onError](const Respond&) {
    UIManager::instance->DeactiveMainOfferButton();
    if (onError) onError();
  };
  Services::social().GetOffers(WhileAlive(this, onReply), WhileAlive(this, onFailure));
}

void Shop::ReceiveOffers(const std::vector<Offer>& received) {
  offers_.Receive(received);
  // The clock listener is kept only while there is something to count down; an empty list also
  // takes the button away.
  if (offers_.Any()) {
    Clock::AddListener(this, &Shop::CountDownOffers);
  } else {
    Clock::RemoveListener(this, &Shop::CountDownOffers);
    UIManager::instance->DeactiveMainOfferButton();
  }
  Tell(UIManager::instance->offerPopup.Built(), &UIOfferPopup::ShowOffers);
}

void Shop::WithdrawOffer(OfferPageKind kind) {
  if (offers_.Withdraw(kind)) OfferWithdrawn(kind);
}

void Shop::CountDownOffers() {
  const std::vector<OfferPageKind> ended = offers_.CountDown();
  Tell(UIManager::instance->offerPopup.Built(), &UIOfferPopup::ShowTimes);
  // The popup's times are refreshed first, and the ended pages then go one by one through the same
  // path as WithdrawOffer.
  for (const OfferPageKind kind : ended) OfferWithdrawn(kind);
}

void Shop::OfferWithdrawn(OfferPageKind kind) {
  if (!offers_.Any()) {
    Clock::RemoveListener(this, &Shop::CountDownOffers);
    UIManager::instance->DeactiveMainOfferButton();
  }
  Tell(UIManager::instance->offerPopup.Built(), &UIOfferPopup::Withdrawn, kind);
}

}  // namespace lumen
