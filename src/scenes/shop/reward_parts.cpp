/*
 * Parts shared by the minigame and reward screens: the page with its tabs and balance, a count
 * badge, turning rays, a particle fountain and a cue tile. MinigamePage comes first, since the
 * tabs and the balance are attached to the page it returns. The helpers keep no state of their
 * own; labels go back to the caller, into its counters or into the lists in scene.ui.
 */
#include "scenes/shop/reward_parts.h"

#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/sprites.h"
#include "scenes/lobby/shell_screens.h"
#include "ui/shop/box_view.h"
#include "ui/shop/ui_cue_small_details.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {
namespace reward_parts {

theme::PageParts MinigamePage(const GameScene& scene, const std::string& name, UIState state) {
  const auto page = theme::Page(scene.pages, name);
  scene.AddPage(page.root, {state});
  return page;
}

void AddMinigameTabs(const GameScene& scene, const theme::PageParts& page, UIState state,
                     MinigameCounters& counters) {
  // The inner lambda copies target, because the tap comes long after this call has ended. It holds
  // ui by reference, so the UIManager must outlive the tabs.
  const auto switchTo = [&ui = scene.ui](UIState target) { return [&ui, target] { ui.Switch(target); }; };
  Box& strip = theme::Patch(page.root, "Strip", AcrossTop(0, theme::kHeaderHeight), theme::kShadeColor);
  theme::IconButton(strip, "Back", Left(24, 0, 60, 60), "back", [&ui = scene.ui] { ui.BackToLobby(); });

  Grid& row = theme::Row(strip, "Tabs", Center(680, 56));
  const auto addTab = [&](const theme::Text& title, const std::string& art, UIState target) -> Label& {
    Sprite& tab = theme::Icon(row, title.en + "Tab", Center(208, 56), target == state ? "tab_active" : "tab");
    theme::Icon(tab, "Art", Left(14, 0, 40, 40), art);
    theme::Caption(tab, "Title", Fill(60, 0, 16, 0), title, theme::kHeading);
    // The tab of the current state gets no action, so tapping it does not enter the same state
    // again.
    if (target != state) theme::Tappable(tab, switchTo(target));
    return CountBadge(tab);
  };
  counters.miniSpinCountLbl = addTab({"Spin", "گردونه"}, "spin_wheel", UIState::spin);
  counters.miniScratchCountLbl = addTab({"Scratch", "کارت شانس"}, "minig-scratch-button", UIState::scratch);
  counters.miniBoxesCountLbl = addTab({"Boxes", "جعبه‌ها"}, "box_legendary", UIState::boxes);
}

// Only the exact name "cash" selects the money counters; any other icon is counted as coins.
void AddBalance(const GameScene& scene, const theme::PageParts& page, const std::string& icon) {
  const auto pill = theme::MoneyPill(page.root, "Balance", TopRight(24, 22, 208, 44), icon);
  auto& counters = icon == "cash" ? scene.ui.moneyCountLbls : scene.ui.coinCountLbls;
  counters.emplace_back(pill.value.object().Add<UILabelCounter>());
}

// The text size follows the height of the badge: 50 high gives 29. The dot is a child of the
// label, so hiding the label hides both, and its lower depth keeps it behind the number.
Label& CountBadge(theme::Parent parent, const Place& place) {
  Label& count = theme::Value(parent, "Count", place, theme::kSmall.Sized(place.size.y * 0.58f));
  count.depth = 1;
  theme::Icon(count, "Dot", Fill(), "bar_warning").depth = -1;
  return count;
}

// One full turn takes 24 seconds, or 15 degrees a second. The linear curve keeps the speed
// constant, so no pause shows where the loop starts over.
Sprite& Rays(theme::Parent parent, const Place& place) {
  Sprite& rays = theme::Icon(parent, "Rays", place, "box_glow");
  auto& turn = rays.object().Add<TweenRotation>();
  turn.to = {0, 0, -360};
  turn.duration = 24;
  turn.curve = curves::Linear;
  turn.style = Tween::Style::loop;
  turn.PlayForward();
  return rays;
}

// Sprays once for 0.4 seconds: 14 particles at the start and about 40 x 0.4 = 16 more. The last
// are gone after at most 0.4 + 1.2 = 1.6 seconds, so an effect should stay active at least that
// long.
Particles& Fountain(theme::Parent parent, const std::string& name, const Place& place,
                    const std::string& sprite) {
  auto& spray = theme::Frame(parent, name, place).object().Add<Particles>();
  spray.material = Material::Create(Color::kWhite, Sprites::Find(sprite));
  spray.loop = false;
  spray.duration = 0.4f;
  spray.burst = 14;
  spray.rate = 40;
  spray.area = {40, 10, 0};
  spray.spreadDegrees = 40;
  spray.speed = {380, 700};
  spray.gravity = {0, -1100};
  spray.lifetime = {0.8f, 1.2f};
  spray.size = {24, 44};
  spray.spin = {-240, 240};
  spray.endColor = Color::kWhite.WithAlpha(0.3f);
  return spray;
}

// Reuses the small cue card at a size that suits reward lists. The card's object must carry a
// Widget, as the result of Get is used unchecked.
UICueSmallDetails& CueTile(SceneObject& parent) {
  UICueSmallDetails& cue = BuildSmallCueCard(parent);
  cue.object().Get<Widget>()->SetPlace(Center(344, 72));
  return cue;
}

}  // namespace reward_parts

}  // namespace lumen
