// Where the named jumps lead in the lobby, and what the back key does.

#include <algorithm>

#include "config/config.h"
#include "platform/input/input.h"
#include "scenes/lobby/shell_screens.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr std::pair<Shortcut, UIState> kPageJumps[] = {
    {Shortcut::mainmenu, UIState::mainmenu},
    {Shortcut::ingame, UIState::ingame},
    {Shortcut::gameResult, UIState::gameResult},
    {Shortcut::searchForGame, UIState::searchForGame},
    {Shortcut::gameModeSelection, UIState::gameModeSelection},
    {Shortcut::supriseBoxex, UIState::boxes},
    {Shortcut::shop, UIState::shop},
    {Shortcut::club, UIState::club},
    {Shortcut::oneVOneMods, UIState::mode_1v1},
};

constexpr std::pair<Shortcut, void (UIManager::*)()> kLastPlayableJumps[] = {
    {Shortcut::eightModes, &UIManager::GoToLastPlayableEightMode},
    {Shortcut::nineModes, &UIManager::GoToLastPlayableNineMode},
    {Shortcut::tournaments, &UIManager::GoToLastPlayableTournamentMode},
    {Shortcut::noguiline, &UIManager::GoToLastPlayableNoGuidMode},
};

constexpr std::pair<Shortcut, int> kBetJumps[] = {
    {Shortcut::bet50, 50},
    {Shortcut::bet100, 100},
    {Shortcut::bet500, 500},
    {Shortcut::bet2500, 2'500},
    {Shortcut::bet10000, 10'000},
    {Shortcut::bet50000, 50'000},
    {Shortcut::bet100000, 100'000},
    {Shortcut::bet_vip_100000, 100'000},
    {Shortcut::bet250000, 250'000},
    {Shortcut::bet500000, 500'000},
    {Shortcut::bet1000000, 1'000'000},
    {Shortcut::bet2500000, 2'500'000},
    {Shortcut::bet4000000, 4'000'000},
    {Shortcut::bet5000000, 5'000'000},
    {Shortcut::bet10000000, 10'000'000},
    {Shortcut::bet15000000, 15'000'000},
    {Shortcut::bet25000000, 25'000'000},
    {Shortcut::bet_vip_150000000, 150'000'000},
};

// Leaving one of these by a jump would skip giving up a room, or the end of a box's opening.
constexpr UIState kPagesOutsideBackOrder[] = {UIState::startup,    UIState::searchForGame, UIState::ingame,
                                              UIState::gameResult, UIState::tournoment,    UIState::tourChart,
                                              UIState::tourResult, UIState::openBox};

// Gives the back key to whatever is on top: a popup's cross, the back order, or the footer's back button.
class BackKey : public Component {
 protected:
  void OnFrame() override {
    if (!Input::KeyWentDown(Key::escape) || Input::isKeyboardVisible) return;
    UIManager& ui = *UIManager::instance;
    const std::vector<HitArea*> reachable = ReachableAreas();
    const auto cross =
        std::ranges::find_if(reachable, [](HitArea* area) { return area->object().name == "Close"; });
    if (cross != reachable.end()) return (*cross)->SendClick();
    if (std::ranges::any_of(reachable, IsInPopup) || reachable.empty()) return;
    if (std::ranges::count(kPagesOutsideBackOrder, ui.state) == 0) return ui.OnEscape();
    if (std::ranges::count(reachable, ui.backBtn->object().Get<HitArea>()) > 0) ui.backBtn->Click();
  }

 private:
  static bool IsInPopup(const HitArea* area) {
    return area->object().GetInParents<Panel>()->DrawnDepth() >= theme::kPopupDepth;
  }

  // Those of this interface that a tap on their middle would reach.
  std::vector<HitArea*> ReachableAreas() const {
    std::vector<HitArea*> areas;
    for (const auto& [area, rect] : Widgets::VisibleHitAreas()) {
      if (area->object().IsWithin(object()) && Widgets::HitTest(rect.Center()) == area) areas.push_back(area);
    }
    return areas;
  }
};

void GoToCallPocketModes(UIManager& ui) {
  const Config::ModeList modes = GameManager::Config().Getmodes(GameMode::normal, GameRules::eight);
  const auto first = std::ranges::find_if(
      modes, [](const auto& mode) { return mode->pocketCallOnEight || mode->pocketCallOnAll; });
  ui.GoToTargetMode(first == modes.end() ? "" : (*first)->name.value_or(""), UIState::mode_1v1);
}

}  // namespace

void BuildJumps(const GameScene& scene) {
  UIManager& ui = scene.ui;
  for (const auto& [name, page] : kPageJumps) scene.AddJump(name, [&ui, to = page] { ui.Switch(to); });
  for (const auto& [name, jump] : kLastPlayableJumps) scene.AddJump(name, theme::Call(ui, jump));
  for (const auto& [name, bet] : kBetJumps)
    scene.AddJump(name, theme::Call(ui, &UIManager::GoTo1v1Mode, bet));
  scene.AddJump(Shortcut::callPocket, [&ui] { GoToCallPocketModes(ui); });
  scene.AddJump(Shortcut::allin, [&ui] {
    ui.Switch(UIState::mode_1v1);
    ui.InitialModes(GameMode::allin, GameRules::none, false);
  });
  scene.pages.object().Parent()->Add<BackKey>();
}

}  // namespace lumen
