/*
 * Fills a shop card with a pack's phrases, price and ownership, and sells the pack. Buy hands
 * OnPaid to the shop as a callback; OnPaid marks the card's own copy and passes it on to the
 * phrase list and the profile.
 */
#include "social/ui_chat_pack.h"

#include "economy/shop.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/social_manager.h"
#include "ui/text/localizer.h"

namespace lumen {

void UIChatPack::Init(const Chat& pack) {
  chat = pack.Copy();
  object().SetActive(true);
  // Sets the labels for the present language; the listener added next only serves later changes.
  OnLocalize(GameManager::instance->options.languege);
  Localizer::Instance()->OnChange.Add(this, &UIChatPack::OnLocalize);

  titleLbl->SetText(chat.name.value_or(""));
  priceLbl->SetText(std::to_string(chat.price));
  coinIcon->SetActive(chat.priceType == CurrencyType::coin);
  cashIcon->SetActive(chat.priceType == CurrencyType::cash);
  list.HideAll();
  for (const std::string& phrase : chat.chats) list.ShowNext().Init(phrase);
  list.Rewind();
  ShowOwnership();
}

void UIChatPack::OnLocalize(Languege lan) {
  for (const Ref<SceneObject>& label : engLabels) label->SetActive(lan != Languege::fa);
  for (const Ref<SceneObject>& label : faLabels) label->SetActive(lan == Languege::fa);
}

void UIChatPack::Buy() {
  Shop::instance->Take(
      chat.priceType, "buy_chat", chat.price, [this] { OnPaid(); }, true);
}

void UIChatPack::ShowOwnership() {
  buyBtn->SetActive(!chat.isOwned);
  usingBtn->SetActive(chat.isUsing);
}

void UIChatPack::OnPaid() {
  // Marked before the pack is copied into the profile, because SocialManager::Initial skips packs
  // that are not owned.
  chat.isOwned = chat.isUsing = true;
  SocialManager::instance->AddChatPack(chat);
  SignedInProfile().data.chats.push_back(chat);
  ShowOwnership();
  GameManager::instance->Save("Buy chat");
}

}  // namespace lumen
