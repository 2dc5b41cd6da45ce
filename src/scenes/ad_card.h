#pragma once

#include <functional>

namespace lumen {

// What the stand-in ad networks show in place of a video: a card over everything that counts down and then
// goes by itself. Its cross and the back key close it early, which does not count as watched.
void ShowAdCard(std::function<void(bool watched)> onClosed);

}  // namespace lumen
