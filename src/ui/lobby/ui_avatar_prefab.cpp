/*
 * Draws an avatar's card and carries out buying and wearing it. UIManager's selectedAvatar points
 * to the card in use: Select takes the mark from the former card, puts it on this one and writes
 * the avatar into the profile. Buy ends in Select once paid, and Init goes there too, without
 * saving, for the avatar already worn.
 */
#include "ui/lobby/ui_avatar_prefab.h"

#include <algorithm>

#include "economy/shop.h"
#include "platform/widgets/button.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/text/localizer.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"

namespace lumen {
namespace {

// Relies on avatar->isUsing being set already, which Select does through SetUsing: an avatar new
// to the list is appended with its flag as it stands.
void Wear(const std::shared_ptr<Avatar>& avatar, Data& data) {
  data.avatar = avatar;
  for (const std::shared_ptr<Avatar>& owned : data.avatars) owned->isUsing = *owned == *avatar;
  if (std::ranges::none_of(data.avatars, &Avatar::isUsing)) data.avatars.push_back(avatar);
}

}  // namespace

void UIAvatarPrefab::Init(const std::shared_ptr<Avatar>& shown) {
  avatar = shown->Copy();
  OnLocalize(Localizer::Instance()->languege);
  Localizer::Instance()->OnChange.Add(this, &UIAvatarPrefab::OnLocalize);
  ShowAvatar(shown, *icon, *downloadableIcon);

  buyBtn->SetCaption(std::to_string(avatar->prize));
  coinIcon->SetActive(avatar->prizeType == CurrencyType::coin);
  cashIcon->SetActive(avatar->prizeType == CurrencyType::cash);
  if (*avatar != *GameManager::instance->profile->data.avatar) return SetUsing(false);
  avatar->isOwned = true;
  Select(/*save=*/false);
}

void UIAvatarPrefab::OnLocalize(Languege lan) {
  for (const Ref<SceneObject>& label : engLabels) label->SetActive(lan != Languege::fa);
  for (const Ref<SceneObject>& label : faLabels) label->SetActive(lan == Languege::fa);
}

void UIAvatarPrefab::Buy() {
  const auto onPaid = [this] {
    avatar->isOwned = true;
    Select(/*save=*/true);
    GameManager::instance->Save("buy avatar");
  };
  Shop::instance->Take(avatar->prizeType, "buy_avatar", avatar->prize, onPaid, true);
}

void UIAvatarPrefab::Select(bool save) {
  GameManager& game = *GameManager::instance;
  UIManager& ui = *UIManager::instance;
  if (ui.selectedAvatar) ui.selectedAvatar->SetUsing(false);
  ui.selectedAvatar = this;
  SetUsing(true);
  Wear(avatar, game.profile->data);
  if (!save) return;
  ui.UpdateUI(game.profile);
  game.Save("select avatar");
}

// One of three shows: the notice when in use, the use button when owned but not worn, else the buy
// button.
void UIAvatarPrefab::SetUsing(bool isUsing) {
  avatar->isUsing = isUsing;
  usingNotice->SetActive(isUsing);
  Activate(useBtn, avatar->isOwned && !isUsing);
  Activate(buyBtn, !avatar->isOwned && !isUsing);
}

}  // namespace lumen
