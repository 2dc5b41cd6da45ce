// The prize wheel.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "economy/spin_game.h"
#include "platform/render/particles.h"
#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "session/game_manager.h"
#include "ui/shop/ui_spin.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using namespace reward_parts;
using theme::Parent;

constexpr float kRadius = 256;
constexpr float kRimWidth = 32;
constexpr int kLightCount = 24;
constexpr int kLitAtOnce = 5;
constexpr float kTurnSeconds = 4.2f;
constexpr int kTurns = 5;
constexpr Vector3 kMirrored{-1, 1, 1};

// Widens a slice's triangle to its share of the wheel, however many prizes the catalogue has. The rim hides
// its corners.
class Wedge : public Component {
 protected:
  // Climbs from the wedge over its slice to the grid, so the wedge must stay a direct child of the
  // slice. The width is set anew in each late frame and follows slices that are switched on or
  // off.
  void OnLateFrame() override {
    const auto& slices = object().Parent()->Parent()->Children();
    // Only active slices count. The lower limit of 3 keeps the tangent usable: for two slices the
    // angle would be 90 degrees, where it has no finite value. With eight slices the width is 512
    // * tan(22.5°), about 212.
    const auto count = std::max<std::ptrdiff_t>(3, std::ranges::count_if(slices, &SceneObject::IsActive));
    object().Get<Widget>()->SetWidth(2 * kRadius *
                                     std::tan(std::numbers::pi_v<float> / static_cast<float>(count)));
  }
};

UISpinItem& BuildSlice(SceneObject& parent) {
  Widget& root = theme::Frame(parent, "Slice", Center(0, 0));
  // The grid of slices is mirrored as well; the second flip cancels the first, so names and icons
  // read the right way round.
  root.transform().SetLocalScale(kMirrored);
  auto& slice = root.object().Add<UISpinItem>();
  // The wedge reaches from the wheel's centre to the radius and starts with no width; `Wedge`
  // supplies it. That works only with `keepAspect` off, as width and height are set independently.
  slice.itemBg = theme::Icon(root, "Wedge", Center(0, -kRadius / 2, 0, kRadius), "wheel_slice");
  slice.itemBg->keepAspect = false;
  slice.itemBg->object().Add<Wedge>();
  slice.itemNameLbl = theme::Value(root, "Name", Center(0, -218, 100, 36), theme::kTitle.Sized(28));
  slice.icon = theme::Icon(root, "Icon", Center(0, -166, 56, 56));
  return slice;
}

void BuildLights(UISpin& page, Parent wheel) {
  for (int i = 0; i < kLightCount; ++i) {
    // Light 0 is at 90 degrees and the others follow in steps of 360 / 24 = 15. The radius of 256
    // + 16 - 4 = 268 lies on the rim, and y is negated because places count it downwards.
    const Vector2 at =
        DirectionAt(90 + 360.0f * static_cast<float>(i) / kLightCount) * (kRadius + kRimWidth / 2 - 4);
    Box& bulb = theme::Patch(wheel, "Bulb", Center(at.x, -at.y, 12, 12), Color::Rgb(0x8A5A12), 6);
    // Each bulb gets two halos, both clear at first, so the running light and the winking do not
    // fight over one alpha.
    const auto glow = [&](const std::string& name) -> SceneObject& {
      Sprite& halo = theme::Icon(bulb, name, Center(48, 48), "glow");
      theme::Patch(halo, "Core", Center(13, 13), Color::kWhite, 7);
      halo.SetAlpha(0);
      return halo.object();
    };
    auto& running = glow("Running").Add<TweenAlpha>();
    running.duration = 0.03f;
    page.lights.emplace_back(running);

    auto& wink = glow("Wink").Add<TweenColor>();
    wink.from = Color::kWhite.WithAlpha(0);
    wink.duration = 0.25f;
    // Odd bulbs start one fade later, so neighbours wink in turn. The count of lights must stay
    // even, or the last and the first would wink together.
    wink.delay = i % 2 == 0 ? 0 : wink.duration;
    wink.style = Tween::Style::pingPong;
    page.winkLights.emplace_back(wink);
  }
  // A second loop, because a light's neighbours must all exist first. A light that has come on
  // starts the next and puts out the one five behind: when light 0 finishes, 19 goes dark and 20
  // to 23 and 0 stay lit. Adding `kLightCount` keeps the index from going negative. The chain
  // closes on itself, so it has no end of its own.
  for (int i = 0; i < kLightCount; ++i) {
    page.lights[i]->onFinished.Add([next = page.lights[(i + 1) % kLightCount],
                                    tail = page.lights[(i + kLightCount - kLitAtOnce) % kLightCount]] {
      tail->ResetToBeginning();
      next->PlayForward();
    });
  }
}

void BuildWheel(UISpin& page, SpinGame& game, Parent stage) {
  constexpr float kSide = 2 * (kRadius + kRimWidth);
  Widget& wheel = theme::Frame(stage, "Wheel", Center(-216, 52, kSide, kSide));
  game.spinRoot = wheel.object();
  theme::Icon(wheel, "Glow", Fill(-160), "glow", theme::kSky.top.WithAlpha(0.35f));

  Widget& disc = theme::Frame(wheel, "Disc");
  // Only the disc turns. The rim, lights and pointer hang from `wheel` and stand still; they are
  // built after the disc so that they lie over it.
  game.itemsRoot = disc.object().Add<TweenRotation>();
  game.itemsRoot->duration = kTurnSeconds;
  game.itemsRoot->curve = curves::EaseOut;
  game.SpinRotateCount = kTurns;
  // The grid goes round clockwise, and the game counts its slices the other way.
  Widget& slices = theme::Frame(disc, "Slices");
  slices.transform().SetLocalScale(kMirrored);
  game.itemsGrid = slices.object().Add<Grid>();
  game.itemsGrid->arrangement = Grid::Arrangement::circle;
  game.itemPrefab = BuildSlice;

  theme::Icon(wheel, "Rim", Fill(), "wheel_rim");
  BuildLights(page, wheel);
  theme::Icon(wheel, "Pointer", Top(0, -14, 56, 64), "wheel_pointer");
}

void BuildControls(UISpin& page, SpinGame& game, Parent stage) {
  Box& card = theme::Card(stage, "Controls", Right(96, 52, 368, 400));
  theme::Caption(theme::CardHeader(card, "Header", 72, theme::kPlum), "Title", Fill(16, 0, 16, 0),
                 {"Spin and Win", "بچرخان و ببر"}, theme::kTitle);
  theme::Caption(
      card, "Line", AcrossTop(92, 64, 32),
      {"Every slice is a prize. Out of spins? A free one is on its way.",
       "همه خانه‌ها جایزه دارند و هر روز یک چرخش رایگان داری"},
      theme::kNote.Sized(20).Wrapped());
  page.spinCountLbl =
      theme::Value(theme::Well(card, "Spins", AcrossTop(176, 56, 32)), "Count", Fill(8), theme::kMoney);

  Button& spin = theme::TextButton(card, "SpinNow", AcrossBottom(32, 112, 32), {}, theme::kGold,
                                   theme::Call(game, &SpinGame::Spin));
  // The label has no text of its own and holds the two translations as children, so the game can
  // switch the whole title through `titleLbl` and show the timer on the same button.
  game.titleLbl = theme::Value(spin, "Title", Center(280, 52));
  theme::Caption(game.titleLbl, "Text", Fill(), {"Spin", "بچرخان"},
                 theme::kHero.Sized(36).Colored(theme::kGold.text));
  game.timerLbl =
      theme::Value(spin, "FreeSpinIn", Center(0, 24, 280, 32), theme::kHeading.Colored(theme::kGold.text));
}

void BuildCurrencyPrize(UISpin& page, Parent card) {
  Widget& view = theme::Frame(card, "Currency");
  page.coinAndCashRewardRoot = view.object();
  page.rewardIcon = theme::Icon(view, "Icon", Top(0, 100, 152, 152));
  page.finalCountLbl = theme::Value(view, "Total", AcrossTop(256, 60, 32), theme::kMoney.Sized(52));
  Grid& details = theme::Row(view, "Details", AcrossTop(320, 32), 8);
  const theme::TextStyle style = theme::kNote.Sized(20).GrowingWide();
  theme::Icon(details, "Wheel", Center(28, 28), "spin_wheel");
  page.rewardCountLbl = theme::Value(details, "Base", Center(0, 28), style);
  // An empty spacer that sets the prize's base amount apart from the VIP part. The labels start
  // with no width and grow with their text.
  theme::Frame(details, "Gap", Center(16, 28));
  theme::Icon(details, "Vip", Center(32, 32), "vip");
  page.vipValueLbl = theme::Value(details, "VipLevel", Center(0, 28), style);
}

void BuildRewardPanel(UISpin& page) {
  const auto popup = theme::Popup(page, "WheelPrize", {"You won!", "برنده شدی!"}, {480, 472});
  page.rewardPanel = popup.root;
  page.rewardPanelTween = popup.tween;
  Rays(popup, Top(0, 40, 288, 288));
  BuildCurrencyPrize(page, popup);
  // Takes the same part of the popup as the currency view, so one of the two has to be hidden.
  page.boxRewardRoot = theme::Frame(popup, "Box").object();
  page.boxRewardIcon = theme::Icon(page.boxRewardRoot, "Icon", Top(0, 80, 208, 208));
  page.boxRewardCount =
      theme::Value(page.boxRewardRoot, "Total", AcrossTop(288, 60, 32), theme::kMoney.Sized(52));
  page.collectBtn = theme::TextButton(popup, "Collect", Bottom(0, 32, 256, 60), {});

  // One step above the popup's depth, so that the coins and cash fly in front of the prize panel.
  Panel& effects = theme::Layer(page, "Effects", theme::kPopupDepth + 1);
  page.coinParticle = Fountain(effects, "Coins", Center(0, 0), "coin");
  page.cashParticle = Fountain(effects, "Cash", Center(0, 0), "cash");
  page.coinParticle->playOnEnable = page.cashParticle->playOnEnable = false;
}

}  // namespace

void BuildWheelPage(const GameScene& scene) {
  const auto parts = MinigamePage(scene, "WheelPage", UIState::spin);
  auto& page = parts.root.Add<UISpin>();
  BuildWheel(page, *scene.game.spinGame, parts);
  BuildControls(page, *scene.game.spinGame, parts);
  AddMinigameTabs(scene, parts, UIState::spin, page);
  // `Set` replaces whatever the button did before, so that leaving goes through `UISpin::Close`.
  // The button is found by its name, "Back".
  parts.root.Find("Back")->Get<Button>()->onClick.Set(theme::Call(page, &UISpin::Close));
  BuildRewardPanel(page);
  scene.ui.spinGame = page;
  scene.ui.WhenPartStarts(theme::Call(*scene.game.spinGame, &SpinGame::UpdateUI));
}

}  // namespace lumen
