#pragma once

// What the builders of the game's screens share. Each takes the `GameScene`, builds its objects in one of its
// layers, and wires its component into the shell:
//
//   void BuildSettings(const GameScene& scene) {
//     auto page = theme::Page(scene.screens, "Settings", {.en = "Settings", .fa = "تنظیمات"});
//     scene.ui.settings = page.root.Add<UISettings>();
//     scene.AddPage(page.root, {UIState::setting});
//   }

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/particles.h"
#include "scenes/theme.h"
#include "ui/screen_part.h"
#include "ui/ui_state.h"

namespace lumen {

class GameManager;
class UIManager;

// The seeds that a part's particle systems would have taken at its place in the launch, for a part built
// later (see `Particles::ReserveSeeds`): reserve them where the part used to be built.
class SeedsOfItsPlace {
 public:
  explicit SeedsOfItsPlace(int systems);
  // Runs `build` with them. Throws std::logic_error when it makes more or fewer systems.
  void BuildWith(const std::function<void()>& build) const;

 private:
  std::shared_ptr<Particles::Seeds> seeds_;
};

// The game's scene while it is being built.
struct GameScene {
  // Shows the object on those pages and hides it on all others; with none, every page switch closes it. The
  // pages that only lie over another (club, leaderboard, settings, social, hall) do not hide what is in
  // `pages`, so that closing them uncovers it again.
  void AddPage(SceneObject& root, const std::vector<UIState>& shownOn) const;
  // Adds a step to what `UIManager::GoTo` does for that name.
  void AddJump(Shortcut name, theme::Action step) const;
  // After a press on the button, the back key takes that jump.
  void AddBackRule(Button& button, Shortcut goTo = Shortcut::mainmenu) const;
  // While the game is offline the control is dimmed, and a tap on it explains why.
  void NeedsNetwork(const Component& control, float radius = theme::kCardRadius) const;
  // Builds the screens when a page in `reach` is first shown, a jump in it is first taken, or one of the
  // shell's fields that the builder fills is first used. Those fields are `OnDemand`, and all are named here.
  template <class... Fields>
  void Later(std::string name, ScreenPart::Reach reach, std::function<void(const GameScene&)> build,
             Fields&... fields) const {
    const auto part = AddPart(std::move(name), std::move(reach), std::move(build));
    (fields.FilledBy(part), ...);
  }

  std::shared_ptr<ScreenPart> AddPart(std::string name, ScreenPart::Reach reach,
                                      std::function<void(const GameScene&)> build) const;

  GameManager& game;
  UIManager& ui;

  // The layers of the interface, from the bottom up. Each is as large as the screen.
  Widget& pages;
  Widget& frame;    // The header, the footer and the box slots; not seen at start-up or at the table.
  Widget& screens;  // What covers the frame too, and so has its own way back.
  Widget& popups;
  Widget& messages;  // What must be read before anything else goes on.
};

}  // namespace lumen
