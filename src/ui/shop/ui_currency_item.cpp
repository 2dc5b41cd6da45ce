/*
 * Fills a pack's card from a shop item, keeping a copy in `product` that the labels are set from.
 * Init sets each widget anew, so a card can be given another pack.
 */
#include "ui/shop/ui_currency_item.h"

#include "config/config.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/shop/store_price.h"
#include "ui/text/in_language.h"

namespace lumen {

namespace {

// The limit is inclusive: a total of 1,000,000 still goes through SeprateNumbers, while 1,000,001
// goes through SimpleNumber.
constexpr int kLongestFullCount = 1'000'000;

}  // namespace

void UICurrencyItem::Init(const ShopItem& pack) {
  object().SetActive(true);
  product = pack;
  hintLbl->SetText(product.hint.value_or(""));
  // A missing hint and an empty one both hide the background.
  hintBg->SetActive(!product.hint.value_or("").empty());

  const int total = product.FinalCount();
  bonusRoot->SetActive(product.discount != 0);
  countLbl->SetText(Utils::SeprateNumbers(product.count));
  discountLbl->SetText(std::to_string(product.discount) + "%");
  finalCountLbl->SetText(total <= kLongestFullCount ? Utils::SeprateNumbers(total)
                                                    : Utils::SimpleNumber(total));
  vipPointLbl->SetText("+" + std::to_string(product.vipPoint) +
                       InPlayersLanguage(" VIP Points", " امتیاز VIP"));

  const Config& config = GameManager::Config();
  icon->SetSpriteName(product.type == Itemtype::coin ? config.coinLargPackIcon : config.cashLargPackIcon);
  priceLbl->SetText(Utils::SeprateNumbers(static_cast<std::int64_t>(product.price)));
  priceUnitLbl->SetText(PayUnit());
}

}  // namespace lumen
