/*
 * Brings phones to the main menu and gives scenarios short cuts to the page, the language, the
 * balances and the backend's settings. What concerns the game runs as a lambda in the phone's
 * process, on the game's own singletons, and its values travel as arguments. The backend is
 * reached through a file in its folder instead.
 */
#include "support/lobby.h"

#include <fstream>

#include "platform/core/json.h"
#include "platform/rooms/client.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/text/localizer.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

constexpr Seconds kSettling = 0.3s;

}  // namespace

Phone& StartAtMainMenu(World& world, Languege language, PhoneOptions options) {
  Phone& phone = world.StartPhone(std::move(options));
  phone.Tap("TermsPopup/Accept");
  WaitForMainMenu(phone);
  if (language != Languege::eng) SetLanguage(phone, language);
  world.RunFor(kSettling);
  return phone;
}

void WaitForMainMenu(Phone& phone) {
  phone.WaitUntil([] {
    // A game that has just started has no `UIManager` yet, so that is asked before its state.
    return UIManager::instance && UIManager::instance->state == UIState::mainmenu &&
           GameManager::instance->isOnline && rooms::Client::Main().IsConnectedAndReady();
  });
}

UIState PageOf(Phone& phone) {
  return phone.Run([] { return UIManager::instance->state; });
}

void WaitForPage(World& world, Phone& phone, UIState page) {
  phone.WaitUntil(
      [](UIState awaited) { return UIManager::instance && UIManager::instance->state == awaited; }, page);
  world.RunFor(kSettling);
}

void SetLanguage(Phone& phone, Languege language) {
  phone.Run([](Languege chosen) { Localizer::Instance()->ChangeLaguege(chosen, true); }, language);
}

void SetWallet(Phone& phone, std::int64_t coins, std::int64_t cash) {
  phone.Run(
      [](std::int64_t newCoins, std::int64_t newCash) {
        GameManager::instance->profile->coin = newCoins;
        GameManager::instance->profile->cash = newCash;
        // The balances were set directly in the profile, so the interface has to be told to draw
        // them.
        UIManager::instance->UpdateUI(true, true, true);
      },
      coins, cash);
}

void PatchBackend(const World& world, const Json& patch) {
  // Opening the stream empties the file, which is why a second patch replaces the first instead of
  // adding to it.
  std::ofstream(world.ServicesFolder() / "settings.json") << patch.dump();
}

}  // namespace lumen::test
