#pragma once

#include "scenes/game_scene.h"

namespace lumen {

class UICue;

// The shop page with all its sections, and the jumps to them. The lists of avatars and chat packs take their
// cards from `UIManager::avatarPrefab` and `chatPackPefab`; both lists wrap, and are 1040 wide.
void BuildShop(const GameScene& scene);
// The offers' carousel, built when it is first opened; until then the shop keeps the offers on show. Run the
// step it gives back at the end of the launch: the login's offers used to build the carousel right after it,
// and its sparks take the seed they took there.
std::function<void()> BuildOfferPopup(const GameScene& scene);
// The two popups with a list of cues, and the one for an empty cue. They need the match page.
void BuildCuePopups(const GameScene& scene);
// The popups for currency packs, received items, the inventory and unlocked parts of the game.
void BuildShopPopups(const GameScene& scene);

// A row of a cue list.
inline constexpr float kCueCardWidth = 1040;
UICue& BuildCueCard(SceneObject& parent);
// The profile's card, for `UICue::InitProfile`; at least 400 x 144.
UICue& BuildProfileCueCard(theme::Parent parent, const Place& place, theme::Action showCueList);

}  // namespace lumen
