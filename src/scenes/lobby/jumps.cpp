// Where the named jumps lead in the lobby, and what the back key does.

#include <algorithm>
#include <span>
#include <string_view>

#include "config/config.h"
#include "platform/host/application.h"
#include "platform/input/input.h"
#include "platform/widgets/button.h"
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
// Nothing lies behind these, so the back key asks whether to quit.
constexpr UIState kRootPages[] = {UIState::startup, UIState::mainmenu};

// What closes or cancels a popup or a panel on a page, and what leaves the page, by their names.
constexpr std::string_view kCancels[] = {"Close", "Cancel", "Stay", "Later", "Collect"};
constexpr std::string_view kWaysBack[] = {"Back"};

bool IsInPopup(const HitArea* area) {
  return area->object().GetInParents<Panel>()->DrawnDepth() >= theme::kPopupDepth;
}

int DepthOf(const HitArea* area) { return area->object().GetInParents<Panel>()->DrawnDepth(); }

// A popup that is closing still takes taps while it fades; the back key passes over it to what it uncovers.
bool IsInClosingPopup(const HitArea* area) {
  for (SceneObject* step = &area->object(); step; step = step->Parent()) {
    const PlayTween* tween = step->Get<PlayTween>();
    const Panel* panel = step->Get<Panel>();
    if (tween && panel && panel->depth >= theme::kPopupDepth)
      return tween->IsPlaying() && !tween->IsForward();
  }
  return false;
}

// Gives the back key to whatever is on top: a popup's or a panel's close or cancel, the quit question at the
// root, the match's menu at the table, the back order, or the page's own way back.
class BackKey : public Component {
 public:
  Ref<SceneObject> quitQuestion;

 protected:
  // Closing the window at the table is leaving the match, which asks first, as the match's own Leave does;
  // anywhere else the game ends at once.
  void OnStart() override { Application::SetCloseGuard(AskToLeaveTheMatch); }
  void OnDestroy() override { Application::SetCloseGuard(nullptr); }

  void OnFrame() override {
    UIManager& ui = *UIManager::instance;
    // Nothing lies behind the main menu. Without this, the entries of pages that were left by their own
    // back buttons would stay in the back order and send the back key to them later.
    if (ui.state == UIState::mainmenu) ForgetTheWayBack(ui);
    if (!Input::KeyWentDown(Key::escape) || Input::isKeyboardVisible) return;
    const std::vector<HitArea*> reachable = ReachableAreas();
    if (reachable.empty()) return;
    if (HitArea* cancel = Topmost(reachable, kCancels)) return cancel->SendClick();
    // A popup without a way to cancel it must be answered; at the root the player may still quit.
    if (std::ranges::any_of(reachable, IsInPopup)) return IsRoot(ui.state) ? AskToQuit() : void();
    if (IsRoot(ui.state)) return AskToQuit();
    if (ui.state == UIState::ingame) return TapNamed(reachable, "MenuButton");
    // Its arrow is hidden once the room is full, and leaving must still be asked.
    if (ui.state == UIState::tournoment) return ui.LeaveCupWaitingRoom();
    const bool followsBackOrder = std::ranges::count(kPagesOutsideBackOrder, ui.state) == 0;
    if (followsBackOrder && ui.currentBackOrder != Shortcut::none) return ui.OnEscape();
    if (HitArea* back = Topmost(reachable, kWaysBack)) return back->SendClick();
    // A lobby page's footer arrow slides in with it and is out of reach until then; its way back is set
    // already. Elsewhere a hidden arrow means that there is no way back.
    Button& arrow = *ui.backBtn;
    if (followsBackOrder && arrow.object().IsActiveInHierarchy() && !arrow.onClick.IsEmpty()) arrow.Click();
  }

 private:
  static bool IsRoot(UIState page) { return std::ranges::count(kRootPages, page) > 0; }

  static bool AskToLeaveTheMatch() {
    if (!UIManager::instance || UIManager::instance->state != UIState::ingame) return false;
    UIManager::instance->ShowLeaveGamePopup();
    return true;
  }

  static void ForgetTheWayBack(UIManager& ui) {
    ui.BackOrderShortcuts.clear();
    ui.currentBackOrder = Shortcut::none;
  }

  // By the order of the names, then the highest. What lies under a popup is out of reach, so the choice is
  // among what the popup on top holds.
  static HitArea* Topmost(const std::vector<HitArea*>& areas, std::span<const std::string_view> names) {
    for (const std::string_view name : names) {
      HitArea* top = nullptr;
      for (HitArea* area : areas) {
        if (area->object().name == name && (!top || DepthOf(area) > DepthOf(top))) top = area;
      }
      if (top) return top;
    }
    return nullptr;
  }

  static void TapNamed(const std::vector<HitArea*>& areas, std::string_view name) {
    const auto found =
        std::ranges::find_if(areas, [name](HitArea* area) { return area->object().name == name; });
    if (found != areas.end()) (*found)->SendClick();
  }

  void AskToQuit() const { quitQuestion->Get<PlayTween>()->PlayForward(); }

  // Those of this interface that a tap on their middle would reach.
  std::vector<HitArea*> ReachableAreas() const {
    std::vector<HitArea*> areas;
    for (const auto& [area, rect] : Widgets::VisibleHitAreas()) {
      const bool isReached = area->object().IsWithin(object()) && Widgets::HitTest(rect.Center()) == area;
      if (isReached && !IsInClosingPopup(area)) areas.push_back(area);
    }
    return areas;
  }
};

SceneObject& BuildQuitQuestion(const GameScene& scene) {
  const auto popup =
      theme::Popup(scene.messages, "QuitPopup",
                   {"Quit Lumen Pool?", "از لومن پول خارج می‌شوید؟"}, {640, 280});
  // Over the popups that can only be answered, such as the terms.
  popup.panel.depth += 20;
  theme::Caption(
      popup, "Notice", Fill(40, 88, 40, 104),
      {"Your coins, cues and boxes are kept for your next game.",
       "سکه‌ها، چوب‌ها و جعبه‌هایتان برای بازی بعدی می‌مانند."},
      theme::kBody.Sized(22).Wrapped());
  theme::ButtonRow(popup, {{{"Cancel", "انصراف"}, theme::kQuiet, theme::Close(popup)},
                           {{"Quit", "خروج"}, theme::kWarning, [] { Application::Quit(); }}});
  return popup.root;
}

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
  scene.pages.object().Parent()->Add<BackKey>().quitQuestion = BuildQuitQuestion(scene);
}

}  // namespace lumen
