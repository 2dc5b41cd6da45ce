// The carousel of offers and its three pages.

#include <memory>
#include <optional>
#include "platform/render/particles.h"
#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "ui/shop/ui_cue_offer_popup.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

using theme::Call;
using theme::Parent;
using theme::Text;

// Builds a popup with three offer pages, of which a carousel shows one at a time. AddOfferPage
// gives each page the same band, timer and content row, and the page builders fill that row.
// BuildPopup joins them under one UIOfferPopup, adds the arrows and asks it to show the offers.
// Building is put off through scene.Later, and the function that BuildOfferPopup returns must be
// called before that happens, because it supplies the seeds.
constexpr Vector2 kPopupSize{1000, 560};
// Also decides where the content begins: 96 + 24 = 120, which leaves 560 - 120 - 24 = 416 in
// height.
constexpr float kBandHeight = 96;
constexpr int kSparks = 1;  // The cue page's particle systems.

// A coloured band with the title and the time left, over a row for the page's content.
template <class Page>
Page& AddOfferPage(Parent card, const std::string& name, const Text& title, const theme::Skin& skin) {
  // Page can be any component with a timerLbl and a grid. It is switched off at once, so the three
  // pages, which share the same area, do not show on top of each other.
  Page& page = theme::Frame(card, name).object().template Add<Page>();
  page.object().SetActive(false);
  Box& band = theme::CardHeader(page, "Band", kBandHeight, skin);
  theme::Caption(band, "Title", Center(480, 56), title, theme::kHero.Sized(40));
  Box& timer = theme::Patch(band, "TimeLeft", Left(24, 0, 176, 44), theme::kShadeColor.WithAlpha(0.5f), 22);
  theme::Icon(timer, "Clock", Left(12, 0, 24, 24), "clock");
  page.timerLbl = theme::Value(timer, "Time", Fill(40, 0, 12, 0), theme::kHeading.Sized(20));
  page.grid = theme::Row(page, "Content", Fill(24, kBandHeight + 24, 24, 24), 24);
  return page;
}

UI3in1OfferPopup& BuildBundlePage(Parent card) {
  auto& page =
      AddOfferPage<UI3in1OfferPopup>(card, "Bundle", {"3 in 1 Bundle", "بسته سه در یک"}, theme::kPlum);
  // 952 is the full width of the content row: 1000 less 24 on each side. The deals reach the same
  // sum with 464 + 24 + 464, and the cue page with 560 + 24 + 368.
  page.offerItems = shop_parts::OfferCard(page.grid, "Offer", Center(952, 400), {280, 304});
  page.offerItems->redrawsWhenShown = true;
  return page;
}

UIOfferPrefab& AddDeal(Parent row, const std::string& name, const Text& title, Color color) {
  UIOfferPrefab& deal = shop_parts::OfferCard(row, name, Center(464, 384), {208, 248});
  deal.redrawsWhenShown = true;
  // Looks the grid up by name, so OfferCard must keep a child called Items with a Grid on it; the
  // result is used without a check. The value 0.3 sets the items a little below the middle to make
  // room for the title.
  deal.object().Find("Items")->Get<Grid>()->alignment.y = 0.3f;
  // The negative insets extend the panel 16 beyond the card at top and bottom: 384 + 32 = 416, the
  // full height of the content row.
  Box& back = theme::Patch(deal, "Back", Fill(0, -16, 0, -16), color.WithAlpha(0.1f), theme::kCardRadius);
  // The panel is created after the card's own contents, so it has to be moved to the front of the
  // child order to be drawn behind them.
  back.object().SetSiblingIndex(0);
  shop_parts::Outline(back, "Outline", color.WithAlpha(0.6f));
  theme::Caption(back, "Title", AcrossTop(6, 36, 16), title, theme::kTitle.Sized(24).Colored(color));
  return deal;
}

UIDailydeadOfferPopup& BuildDailyPage(Parent card) {
  auto& page =
      AddOfferPage<UIDailydeadOfferPopup>(card, "DailyDeal", {"Daily Deals", "پیشنهاد روز"}, theme::kTeal);
  page.gratOffers = AddDeal(page.grid, "Great", {"Great deal", "خرید خوب"}, theme::kSky.top);
  page.bestOffers = AddDeal(page.grid, "Best", {"Best deal", "بهترین خرید"}, theme::kGoldColor);
  return page;
}

void BuildShowpiece(UICueOfferPopup& page) {
  Widget& stand = theme::Frame(page, "Showpiece", AcrossTop(kBandHeight + 8, 152, 24));
  // Lets the glow stretch to the wide 880 x 168 area instead of keeping the shape of its art.
  theme::Icon(stand, "Glow", Center(880, 168), "glow", theme::kWarningColor.WithAlpha(0.5f)).keepAspect =
      false;
  Sprite& cue = theme::Icon(stand, "Cue", Center(64, 0, 800, 40), "cue_hell_dragon");
  theme::Icon(stand, "Logo", Left(16, 0, 104, 104), "cue_logo_hell_dragon");
  page.upgradeTween = theme::PopIn(cue);
  // Puts the entry animation in its final state, so the cue is visible at full size from the start
  // and pops only when the tween is played again.
  page.upgradeTween->JumpToEnd();

  Particles& sparks = theme::Frame(stand, "Sparks").object().Add<Particles>();
  // Without autoplay, looping or a steady rate, the system stays quiet until it is told to play,
  // and then gives off a single burst of 48 sparks.
  sparks.playOnEnable = sparks.loop = false;
  sparks.rate = 0;
  sparks.burst = 48;
  sparks.area = {760, 24, 0};
  sparks.speed = {30, 110};
  sparks.lifetime = {0.4f, 0.9f};
  sparks.size = {6, 14};
  sparks.startColor = theme::kGoldColor;
  sparks.endColor = theme::kWarningColor.WithAlpha(0);
  page.upgradeParticle = sparks;
}

void BuildLevelBars(UICueOfferPopup& page) {
  page.baseLevelColor = theme::kGoColor;
  page.colors = {theme::kGoColor, theme::kSky.top, theme::kPlum.top, theme::kGoldColor, theme::kWarningColor};
  Widget& panel = theme::ListRow(page.grid, "Abilities", Center(560, 248));
  Widget& table = shop_parts::StatTable(panel, Fill(32), 24);
  // The number of levels follows from the colours, so adding a colour adds a set of bars as well.
  page.levelBars.resize(page.colors.size());
  // Counts down from 4 to 0. The test compares before it decrements, so the unsigned index is
  // never used after passing zero. The highest level goes in first and lies at the bottom, so each
  // level shows only where it reaches beyond the lower ones.
  for (std::size_t level = page.colors.size(); level-- > 0;) {
    page.levelBars[level] = shop_parts::AddStatBars(table, page.colors[level]);
  }
}

// The two step buttons are stored as plain objects, enough for the page to hide one at either end
// of the range. Level and price stay blank here because they depend on the chosen level.
void BuildLevelPicker(UICueOfferPopup& page) {
  Widget& panel = theme::ListRow(page.grid, "Picker", Center(368, 248));
  theme::Caption(panel, "Title", AcrossTop(20, 32, 16), {"Choose its level", "سطح چوب را انتخاب کنید"},
                 theme::kNote.Sized(20));
  page.levelLbl = theme::Value(panel, "Level", Top(0, 72, 144, 64), theme::kHero);
  page.downgradeBtn = theme::IconButton(panel, "Downgrade", TopLeft(40, 74, 60, 60), "minus",
                                        Call(page, &UICueOfferPopup::Downgrade), theme::kQuiet)
                          .object();
  page.upgradeBtn = theme::IconButton(panel, "Upgrade", TopRight(40, 74, 60, 60), "plus",
                                      Call(page, &UICueOfferPopup::Upgrade), theme::kGo)
                        .object();
  Box& tag = shop_parts::PriceTag(panel, AcrossBottom(28, theme::kButtonHeight, 40));
  page.priceLbl = theme::Value(tag, "Amount", Fill(8, 0, 12, 0), theme::kMoney);
}

UICueOfferPopup& BuildCuePage(Parent card) {
  auto& page =
      AddOfferPage<UICueOfferPopup>(card, "CueOffer", {"Hell Dragon", "اژدهای دوزخ"}, theme::kWarning);
  // Aligns the panels to the bottom of the row. They then start at 536 - 248 = 288, clear of the
  // showpiece, which ends at 104 + 152 = 256.
  page.grid->alignment.y = 0;
  BuildShowpiece(page);
  BuildLevelBars(page);
  BuildLevelPicker(page);
  return page;
}

void BuildPopup(const GameScene& scene) {
  const auto popup = theme::Popup(scene.popups, "OfferPopup", {}, kPopupSize);
  auto& offers = popup.root.Add<UIOfferPopup>();
  offers.threeIn1Popup = BuildBundlePage(popup);
  offers.dailyDealPopup = BuildDailyPage(popup);
  offers.helldragonPopup = BuildCuePage(popup);
  // Added after the pages so that it lies above their bands.
  theme::IconButton(popup, "Close", TopRight(24, 24, 48, 48), "close", Call(offers, &UIOfferPopup::Close));
  // The negative offset puts the arrow outside the popup: 88 less its width of 64 leaves a gap of
  // 24 to the edge. The next arrow mirrors this.
  offers.prevBtn = theme::IconButton(popup, "Prev", Left(-88, 0, 64, 88), "arrow_left",
                                     Call(offers, &UIOfferPopup::PrevOffer), theme::kQuiet)
                       .object();
  offers.nextBtn = theme::IconButton(popup, "Next", Right(-88, 0, 64, 88), "arrow_right",
                                     Call(offers, &UIOfferPopup::NextOffer), theme::kQuiet)
                       .object();
  scene.ui.offerPopup = offers;
  scene.AddPage(popup.root, {});
  // Comes last because it works with the pages and arrows assigned above.
  offers.ShowOffers();
}

}  // namespace

// The holder is shared because the deferred builder and the returned function both outlive this
// call. It starts empty, and value() throws if the popup is built before the returned function has
// run. The caller thus chooses the point at which the seeds are taken.
std::function<void()> BuildOfferPopup(const GameScene& scene) {
  const auto seeds = std::make_shared<std::optional<SeedsOfItsPlace>>();
  scene.Later(
      "Offers", {},
      [seeds](const GameScene& holders) { seeds->value().BuildWith([&] { BuildPopup(holders); }); },
      scene.ui.offerPopup);
  return [seeds] { seeds->emplace(kSparks); };
}

}  // namespace lumen
