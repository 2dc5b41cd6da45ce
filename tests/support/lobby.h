#pragma once

#include <cstdint>
#include <string>

#include "platform/core/json_fwd.h"
#include "session/option.h"
#include "support/world.h"
#include "ui/ui_state.h"

// The road to the main menu, where most scenarios begin.
namespace lumen::test {

// Starts a phone, accepts the terms and waits until it is logged in, connected to the room service and
// showing the main menu. The language is stored, so it outlasts a restart.
Phone& StartAtMainMenu(World& world, Languege language = Languege::eng, PhoneOptions options = {});
// The same wait, for a phone that was restarted or is coming back online.
void WaitForMainMenu(Phone& phone);

UIState PageOf(Phone& phone);
// Until that page shows and its tweens have come to rest.
void WaitForPage(World& world, Phone& phone, UIState page);
void SetLanguage(Phone& phone, Languege language);
// Puts the balances into the profile and the header, without saving.
void SetWallet(Phone& phone, std::int64_t coins, std::int64_t cash);
// Overrides the backend's settings with a JSON merge patch, in place of any earlier one.
void PatchBackend(const World& world, const Json& patch);

}  // namespace lumen::test
