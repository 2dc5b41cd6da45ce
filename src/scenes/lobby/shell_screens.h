#pragma once

// The builders of the shell's own screens.

#include "scenes/game_scene.h"

namespace lumen {

class ScaleByDistance;
class UICueSmallDetails;
class UIModeOptions;

// The main menu, the two pages behind it and the list of mode cards.
void BuildLobby(const GameScene& scene);
// The header and the footer.
void BuildFrame(const GameScene& scene);
void BuildBetChooser(const GameScene& scene);
// The jumps to the lobby's pages, and the back key.
void BuildJumps(const GameScene& scene);
// The message popup, the notice of a match, and the popups about the connection, leaving and rating.
void BuildMessages(const GameScene& scene);
// The start-up component with its page, the terms and the ban.
void BuildStartup(const GameScene& scene);

// Templates. A mode card is kModeCardSize; a small cue card is a list's row.
inline constexpr Vector2 kModeCardSize{360, 488};
UIModeOptions& BuildModeCard(SceneObject& parent);
UICueSmallDetails& BuildSmallCueCard(SceneObject& parent);
// For a sideways list of mode cards: those away from its middle are drawn a little smaller.
ScaleByDistance& ShrinkOuterCards(ScrollView& list);

}  // namespace lumen
