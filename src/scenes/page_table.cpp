// How a screen enters the shell's tables.

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include "scenes/game_scene.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Screens that cover the pages layer without clearing it. AddPage writes no disable row for them
// when the object lies within pages, so the table gives no order to hide that object when one of
// these opens.
constexpr UIState kOverlays[] = {UIState::club, UIState::leaderboard, UIState::setting, UIState::social,
                                 UIState::hall};
constexpr Color kOfflineShade = Color::Rgb(0x070D18, 0.62f);

}  // namespace

// Writes up to one row for each UIState, enabling the object's widget on the screens listed and
// disabling it on the rest. An object within pages and shown on club gets an enable row for club,
// no row for leaderboard, setting, social or hall, and a disable row for each other state. Outside
// pages, each unlisted state gets a disable row, overlays included.
void GameScene::AddPage(SceneObject& root, const std::vector<UIState>& shownOn) const {
  const bool liesUnderOverlays = root.IsWithin(pages.object());
  for (const UIState page : EnumValues<UIState>()) {
    const bool isShown = std::ranges::count(shownOn, page) > 0;
    if (!isShown && liesUnderOverlays && std::ranges::count(kOverlays, page) > 0) continue;
    UIPage row{.name = root.name, .type = page};
    (isShown ? row.enableList : row.disableList).push_back({.target = root.Get<Widget>()});
    ui.pages.push_back(std::move(row));
  }
}

void GameScene::AddJump(Shortcut name, theme::Action step) const {
  // One entry serves each name, so a second step for the same name joins the first one's events.
  // The insert may move the vector's storage, which is why jump is taken again from its result.
  auto jump = std::ranges::find(ui.shortcuts, name, &UIShortcut::state);
  if (jump == ui.shortcuts.end()) jump = ui.shortcuts.insert(jump, {.state = name});
  jump->events.push_back(std::move(step));
}

void GameScene::AddBackRule(Button& button, Shortcut goTo) const {
  // The entry and the click go together: the click passes the same button object that the entry
  // stores.
  ui.backOrderList.push_back({.name = button.object().name, .button = button.object(), .goTo = goTo});
  button.onClick.Add(theme::Call(ui, &UIManager::ChekButtonWithBackOrderList, Ref(button.object())));
}

void GameScene::NeedsNetwork(const Component& control, float radius) const {
  // The patch fills the control and has a hit area of its own, so that while it is active a click
  // opens the offline popup. It starts inactive, and OfflineColliders keeps it for the manager to
  // switch.
  SceneObject& blocker = theme::Patch(control, "Offline", Fill(), kOfflineShade, radius).object();
  blocker.Add<HitArea>().onClick.Add(
      theme::Call(ui, &UIManager::ShowOfflinePopup, true, rooms::DisconnectCause::none));
  blocker.SetActive(false);
  ui.OfflineColliders.emplace_back(blocker);
}

std::shared_ptr<ScreenPart> GameScene::AddPart(std::string name, ScreenPart::Reach reach,
                                               std::function<void(const GameScene&)> build) const {
  // Each layer keeps the part a place of its own, so that its screens lie among the others as they would had
  // they been built now. Until then the places are hidden, and those left empty stay so, so that no frame
  // walks through them.
  const auto place = [&name](Widget& layer) -> Widget& {
    Widget& holder = theme::Frame(layer, name);
    holder.object().SetActive(false);
    return holder;
  };
  // A scene with the same game and UI but with the five holders for layers, so whatever build adds
  // lands in the part's own places. The closure below copies it, yet its layers are references, so
  // the holders must outlive the part.
  const GameScene holders{.game = game,
                          .ui = ui,
                          .pages = place(pages),
                          .frame = place(frame),
                          .screens = place(screens),
                          .popups = place(popups),
                          .messages = place(messages)};
  // The name may be moved from here on, as place reads it by reference and has made its last
  // holder.
  return ui.AddPart(std::move(name), std::move(reach), [holders, build = std::move(build)] {
    const std::array<Widget*, 5> places{&holders.pages, &holders.frame, &holders.screens, &holders.popups,
                                        &holders.messages};
    for (Widget* holder : places) holder->object().SetActive(true);
    build(holders);
    // A part that added just a popup leaves the popups holder on and the other four hidden.
    for (Widget* holder : places) holder->object().SetActive(!holder->object().Children().empty());
  });
}

// The seeds are reserved on construction, so their place in the sequence is settled here and not
// when the part is built. Copies share one reserve through the pointer.
SeedsOfItsPlace::SeedsOfItsPlace(int systems)
    : seeds_(std::make_shared<Particles::Seeds>(Particles::ReserveSeeds(systems))) {}

void SeedsOfItsPlace::BuildWith(const std::function<void()>& build) const {
  {
    // Systems draw on the reserve while this object lives. The block ends it before the check
    // below, which throws when systems was set higher than the number build made.
    const Particles::SeedsFrom reserved(*seeds_);
    build();
  }
  if (!seeds_->left.empty())
    throw std::logic_error("A part made fewer particle systems than it reserved seeds for");
}

}  // namespace lumen
