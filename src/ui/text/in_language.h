#pragma once

#include <string>
#include <string_view>

#include "economy/item_kinds.h"

namespace lumen {

// Of a text's two forms, the one in the player's language, for a screen that fills a label itself. Persian
// goes in unshaped, and a number beside it without a colon, which would stand on the wrong side of it.
std::string InPlayersLanguage(std::string_view english, std::string_view persian);
bool SpeaksPersian();

// A cue's or a box's kind, as its card names it: "Legendary" or "افسانه‌ای".
std::string KindName(CueType type);
std::string KindName(BoxType type);

}  // namespace lumen
