// The scratch card.

#include "economy/scratch_game.h"
#include "economy/texture_painter.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"
#include "platform/render/sprites.h"
#include "scenes/shop/reward_parts.h"
#include "scenes/shop/reward_screens.h"
#include "scenes/shop/scratch_foil.h"
#include "scenes/shop/shop_parts.h"
#include "session/game_manager.h"
#include "ui/shop/ui_scratch.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using namespace reward_parts;
using theme::Parent;
using theme::Text;

// The foil's art has a mark over each cell.
constexpr int kColumns = 4;
constexpr int kRows = 3;
// Four columns make 704 and three rows 456. In the ticket of 752 by 560 that leaves 24 at either
// side and, above a bottom margin of 24, 80 at the top for the rule's line.
constexpr Vector2 kCellSize{176, 152};

// Builds one cell and enters it in two of the game's lists, its item in uiItems and its stars in
// cleaners. Both grow together, so the same index means the same cell in either.
void AddCell(ScratchGame& game, const Place& place) {
  Widget& root = theme::Frame(game, "Cell", place);
  auto& cell = root.object().Add<UIScratchItem>();
  theme::Well(root, "Face", Fill(6));
  Box& highlight = theme::Card(root, "Won", Fill(6), theme::kGo);
  // The pop is tied to being shown, so whatever activates selectedBg gets the animation with it.
  // The highlight is added after the face and before the coin and the value, which keeps it
  // between them.
  theme::PopIn(highlight).playsWhenShown = true;
  cell.selectedBg = highlight.object();
  theme::Icon(root, "Coins", Bottom(0, 14, 40, 40), "coin");
  cell.valueLbl = theme::Value(root, "Prize", Center(0, -8, 152, 56), theme::kHero);
  // The spot takes 60 by 48 from the middle of a cell of 176 by 152, about a ninth of its area, so
  // a stroke that just grazes a cell's edge does not touch it.
  cell.col = {AddScratchSpot(root.object(), {60, 48})};
  game.uiItems.emplace_back(cell);

  Particles& stars = Fountain(root, "Stars", Center(0, 0), "star");
  stars.speed = {280, 520};
  stars.rate = 0;
  game.cleaners.emplace_back(stars.object());
}

// Builds the ticket with its cells and foil and returns the game that runs them. The game sits on
// the grid's own frame, so hiding that frame hides cells and foil together while the ticket and
// its rule stay.
ScratchGame& BuildCard(Parent stage) {
  Box& ticket = theme::Card(stage, "Ticket", Left(56, 44, 752, 560), theme::kPlum);
  shop_parts::Outline(ticket, "Edge", theme::kGoldColor);
  theme::Caption(ticket, "Rule", AcrossTop(16, 48, 24),
                 {"Find three alike and win", "سه خانه یکسان پیدا کن و ببر"}, theme::kTitle);

  Widget& card =
      theme::Frame(ticket, "ScratchCard", Bottom(0, 24, kColumns * kCellSize.x, kRows * kCellSize.y));
  auto& game = card.object().Add<ScratchGame>();
  // The counters are floats because they go straight into places; whole numbers this small are
  // exact, so the loops run three and four times. Cells are added row by row: row 1, column 2 lies
  // at (352, 152) and becomes item 6.
  for (float row = 0; row < kRows; ++row) {
    for (float column = 0; column < kColumns; ++column) {
      AddCell(game, TopLeft(column * kCellSize.x, row * kCellSize.y, kCellSize.x, kCellSize.y));
    }
  }
  game.painter = BuildScratchFoil(card, Sprites::Find("scratch_foil"));
  game.painter->brushSize = 0.75f;
  card.object().SetActive(false);
  return game;
}

Widget& AddView(Parent card, const std::string& name, const Text& title) {
  Widget& view = theme::Frame(card, name);
  theme::PopIn(view).playsWhenShown = true;
  theme::Caption(view, "Title", AcrossTop(20, 44, 16), title, theme::kTitle);
  return view;
}

// Builds the three views of the status card: before the rubbing, after a win and after a loss.
// They lie over one another in the same card, so they have to be shown one at a time; the page
// gets the root object of each for that.
void BuildViews(UIScratch& page, UIManager& ui, Parent stage) {
  Box& card = theme::Card(stage, "Status", TopRight(56, 124, 392, 344));
  // The next card comes from switching to the page's own state again. The tap keeps a reference to
  // the UI manager, which must outlive the button.
  const auto addNextCard = [&ui](Parent view) {
    theme::TextButton(view, "NextCard", AcrossBottom(24, 56, 56), {"Next card", "کارت بعدی"}, theme::kGo,
                      [&ui] { ui.Switch(UIState::scratch); });
  };
  Widget& start = AddView(card, "Start", {"Win up to", "بیشترین جایزه"});
  Rays(start, Top(0, 48, 208, 208));
  theme::Icon(start, "Art", Top(0, 80, 144, 144), "coin_pile");
  page.maxWinCountLbl = theme::Value(start, "Most", AcrossBottom(32, 72, 24), theme::kMoney.Sized(60));
  page.startDetailsRoot = start.object();

  Widget& win = AddView(card, "Win", {"You won!", "برنده شدی!"});
  Rays(win, Top(0, 40, 176, 176));
  theme::Icon(win, "Art", Top(0, 72, 112, 112), "coin_pile");
  page.winCountLbl = theme::Value(win, "Prize", AcrossTop(188, 64, 24), theme::kMoney.Sized(52));
  addNextCard(win);
  page.winDetailsRoot = win.object();

  Widget& loss = AddView(card, "Loss", {"Try again", "دوباره امتحان کن"});
  theme::Icon(loss, "Art", Top(0, 76, 128, 128), "minig-scratch-button");
  theme::Caption(loss, "Line", AcrossTop(212, 32, 16),
                 {"No three alike this time", "این بار سه خانه یکسان نبود"}, theme::kNote.Sized(20));
  addNextCard(loss);
  page.tryAginRoot = loss.object();
}

// The count and price given to addPack are just words on the button. What a tap really does lies
// in the game's method, so the label and the method have to be changed together.
void BuildRefills(UIScratch& page, ScratchGame& game, Parent stage) {
  Box& card = theme::Card(stage, "Refills", BottomRight(56, 36, 392, 200));
  page.scratchCountLbl = theme::Value(card, "Count", AcrossTop(16, 40, 16), theme::kMoney);
  Grid& row = theme::Row(card, "Packs", AcrossBottom(24, 104));
  const auto addPack = [&](const std::string& count, const std::string& price, void (ScratchGame::*buy)()) {
    Button& pack =
        theme::TextButton(row, "Buy" + count, Center(164, 104), {}, theme::kSky, theme::Call(game, buy));
    // The button's own text is empty, because these two lines, the cards above and the cost below,
    // fill its face.
    theme::Price(pack, "Cards", AcrossTop(10, 44), "minig-scratch-button", theme::kTitle)
        .value.SetText("+" + count);
    theme::Price(pack, "Price", AcrossBottom(12, 32), "cash").value.SetText(price);
  };
  addPack("5", "20", &ScratchGame::Add5Scratch);
  addPack("15", "50", &ScratchGame::Add15Scratch);
}

}  // namespace

void BuildScratchPage(const GameScene& scene) {
  const auto parts = MinigamePage(scene, "ScratchPage", UIState::scratch);
  auto& page = parts.root.Add<UIScratch>();
  AddMinigameTabs(scene, parts, UIState::scratch, page);
  AddBalance(scene, parts, "cash");
  // The card comes before the refills, since their buttons are bound to the game that BuildCard
  // returns and scratchGame is dereferenced for them two lines below.
  scene.game.scratchGame = BuildCard(parts);
  BuildViews(page, scene.ui, parts);
  BuildRefills(page, *scene.game.scratchGame, parts);
  scene.ui.uiScratchGame = page;
}

}  // namespace lumen
