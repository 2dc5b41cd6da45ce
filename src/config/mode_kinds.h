/*
 * Declares the mode and rule kinds that the catalogue is filtered by.
 */
#pragma once

#include "platform/core/enum_names.h"

namespace lumen {

NAMED_ENUM(GameMode, normal, allin, noGuideline, tournoment, practice, league, none);

NAMED_ENUM(GameRules, none, nine, eight, snooker);

}  // namespace lumen
