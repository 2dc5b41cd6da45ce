#pragma once

#include <string>
#include <string_view>

namespace lumen {

// One of the club screens' texts, given in English, in the player's language. A text without a translation
// stays as it is, so never pass what a player wrote: that goes into `name`, which takes the place of "{}".
std::string ClubText(std::string_view english, std::string_view name = {});

}  // namespace lumen
