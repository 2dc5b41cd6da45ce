// The lobby's pages, which share one backdrop: the main menu, "More", the choice of a game and the mode list.

#include "platform/render/particles.h"
#include "scenes/lobby/shell_screens.h"
#include "table/helpers/view_helpers.h"
#include "ui/lobby/ui_achievements.h"
#include "ui/lobby/ui_hall.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Action;
using theme::Text;

// Two of these and a gap, 155 + 20 + 155, give 330, the height of the big "1 on 1" tile beside
// them. A change of height here has to be made there too, or the lower edges no longer line up.
constexpr Vector2 kTileSize{345, 155};
// The title in AddEntry starts at 76 and is 120 wide, so it ends at 196 and leaves 8 of the card's
// 204. Longer titles need a wider card.
constexpr Vector2 kEntrySize{204, 92};
constexpr float kTileGap = 20;

// A card with a picture that leads somewhere.
struct Tile {
  // Names the button's scene object and is not shown to the player. The shown words are in `title`
  // and `line`, each in English and Persian.
  std::string name;
  Text title;
  Text line;
  theme::Skin skin;
  std::string art;
  Action onTap;
};

// The page is copied and the manager is held by reference, so the manager must live as long as the
// button does. Nothing is switched while the scene is being built, only on the tap.
Action SwitchTo(UIManager& ui, UIState page) {
  return [&ui, page] { ui.Switch(page); };
}

// Like SwitchTo, but it goes through the manager's GoTo and so takes a Shortcut. Pages that have a
// shortcut can also be named as the target of a back rule, which is a Shortcut as well.
Action JumpTo(UIManager& ui, Shortcut jump) {
  return [&ui, jump] { ui.GoTo(jump); };
}

// For the ways into the online game; after one, the back key leads to `backTo`.
void AddWayIn(const GameScene& scene, Button& button, Shortcut backTo = Shortcut::mainmenu) {
  scene.AddBackRule(button, backTo);
  scene.NeedsNetwork(button);
}

// Returns the button so that the caller can pass it to AddWayIn. The tile by itself has neither a
// back rule nor a need for the network.
Button& AddTile(theme::Parent parent, const Place& place, const Tile& tile) {
  Button& button = theme::Tile(parent, tile.name, place, tile.title, tile.line, tile.skin, tile.onTap);
  theme::Icon(button, "Art", Right(14, 4, 120, 120), tile.art);
  return button;
}

// This tile and the next two stand both on the main menu and on the "Choose a game" page. Only
// their place and their back rule differ, and the caller sets those, so a change of words or art
// here shows on both pages.
Tile NineBallTile(UIManager& ui) {
  return {"NineBall",  {"9 Ball", "9 توپ"}, {"Lowest ball first", "اول کوچک‌ترین شماره"},
          theme::kSky, "menu_nine",         SwitchTo(ui, UIState::mode_9ball)};
}

Tile TournamentsTile(UIManager& ui) {
  return {"Tournaments",
          {"Tournaments", "جام‌ها"},
          {"2, 4 or 8 players", "دو، چهار یا هشت نفره"},
          theme::kPlum,
          "trophy",
          SwitchTo(ui, UIState::mode_tournoment)};
}

Tile NoGuidelineTile(UIManager& ui) {
  return {"NoGuideline",
          {"No Guideline", "بدون خط راهنما"},
          {"Trust your eye", "به چشمت اعتماد کن"},
          theme::kWarning,
          "menu_no_guideline",
          SwitchTo(ui, UIState::mode_noguidline)};
}

// A layer as large as the canvas for one page inside the lobby. It starts inactive and is
// registered for just one state, so the stages can lie over each other in the same place.
Widget& AddStage(const GameScene& scene, theme::Parent lobby, const std::string& name, UIState page) {
  Widget& stage = theme::Frame(lobby, name, Center(Widgets::kCanvasWidth, Widgets::kCanvasHeight));
  stage.object().SetActive(false);
  scene.AddPage(stage.object(), {page});
  return stage;
}

// The lights are only set up here. With playOnEnable off they don't start when the lobby is
// activated, and they are handed to the manager through mainMenuBgParticles.
void BuildDriftingLights(UIManager& ui, theme::Parent lobby) {
  Particles& lights = theme::Frame(lobby, "Lights").object().Add<Particles>();
  lights.playOnEnable = false;
  lights.rate = 2;
  lights.area = {1600, 800, 0};
  lights.speed = {6, 18};
  lights.lifetime = {6, 10};
  lights.size = {6, 16};
  lights.startColor = theme::kGoldColor.WithAlpha(0.25f);
  // The same gold with no alpha, so that a light fades out without changing its hue on the way.
  lights.endColor = theme::kGoldColor.WithAlpha(0);
  lights.calm = true;
  ui.mainMenuBgParticles = {lights};
}

// The tile and the Play button inside it open the same list, so a tap on either leads to the same
// place.
void BuildOneOnOne(const GameScene& scene, Widget& menu) {
  const Action openList = SwitchTo(scene.ui, UIState::mode_1v1);
  Button& tile =
      theme::Tile(menu, "OneOnOne", TopLeft(40, 116, 470, 330), {"1 on 1", "یک به یک"},
                  {"8-ball against a live opponent", "هشت توپ با یک حریف واقعی"}, theme::kTeal, openList);
  theme::Icon(tile, "Art", BottomRight(2, 2, 256, 256), "menu_eight");
  // Back rules belong to single buttons. The Play button has a tap action of its own, so the rule
  // that the tile gets below would not cover it.
  scene.AddBackRule(
      theme::TextButton(tile, "Play", BottomLeft(24, 24, 176, 60), {"Play", "بازی"}, theme::kGold, openList));
  AddWayIn(scene, tile);
}

void BuildGameTiles(const GameScene& scene, Widget& menu) {
  UIManager& ui = scene.ui;
  // Turns a column and a row into a place to the right of the big tile, which ends at 40 + 470 =
  // 510. For example, cell(1, 1) starts at x = 530 + 365 = 895 and y = 116 + 175 = 291, and ends
  // at 1240 and 446.
  const auto cell = [](float column, float row) {
    return TopLeft(530 + column * (kTileSize.x + kTileGap), 116 + row * (kTileSize.y + kTileGap), kTileSize.x,
                   kTileSize.y);
  };
  BuildOneOnOne(scene, menu);
  AddWayIn(scene, AddTile(menu, cell(0, 0), NineBallTile(ui)));
  AddWayIn(scene, AddTile(menu, cell(1, 0), TournamentsTile(ui)));
  AddWayIn(scene, AddTile(menu, cell(0, 1), NoGuidelineTile(ui)));
  // Practice is the one tile here without AddWayIn, as it is not a way into the online game. It
  // gets no back rule and does not ask for the network.
  AddTile(menu, cell(1, 1),
          {"Practice",
           {"Practice", "تمرین"},
           {"The table to yourself", "میز فقط برای خودت"},
           theme::kPanel,
           "menu_practice",
           theme::Call(ui, &UIManager::GoToPractice)});
}

// One card of the row below the tiles, with its picture on the left and its title on the right.
// `titleShift` moves the title off the middle to make room for a second line.
Button& AddEntry(theme::Parent row, const Text& title, const std::string& art, Action onTap,
                 float titleShift = 0) {
  // The English title also serves as the name of the scene object, so rewording it renames the
  // object.
  Box& card = theme::Card(row, title.en, Center(kEntrySize.x, kEntrySize.y));
  theme::Icon(card, "Art", Left(12, 0, 56, 56), art);
  theme::Caption(card, "Title", Left(76, titleShift, 120, 32), title, theme::kHeading.Sized(21).FixedLeft());
  return theme::Tappable(card, std::move(onTap));
}

// A glowing outline around an entry. The patch has a clear fill, so only its border shows and the
// card beneath stays visible.
void BuildMinigameLights(UIManager& ui, const Button& entry) {
  Box& outline = theme::Patch(entry, "MinigameLights", Fill(), Color::kClear, theme::kCardRadius);
  outline.style.borderWidth = 3;
  outline.style.border = theme::kGoldColor;
  theme::Pulse(outline);
  // The manager keeps the object itself, so the whole outline can be switched on and off without
  // touching the entry.
  ui.minigameLights = outline.object();
}

// The row starts at 450, just under the tiles, which end at 446. Five cards of 204, the narrow one
// of 100 and five gaps of 16 make 1200, the same width as the tiles take from 40 to 1240.
void BuildEntries(const GameScene& scene, Widget& menu) {
  UIManager& ui = scene.ui;
  const auto row = theme::List(menu, "Entries", AcrossTop(450, 128), Grid::Arrangement::horizontal, 16);
  // Keeps the cards in the middle of the row rather than at its start.
  row.scroll.contentPivot = {0.5f, 0.5f};
  ui.mainScrollGrid = row.grid;
  ui.mainScrollView = row.scroll;

  // Kept in a variable because the lights have to be attached to this very button before it is
  // registered as a way in.
  Button& spin = AddEntry(row, {"Spin", "گردونه"}, "spin_wheel", SwitchTo(ui, UIState::spin));
  BuildMinigameLights(ui, spin);
  AddWayIn(scene, spin);
  AddWayIn(scene, AddEntry(row, {"Shop", "فروشگاه"}, "coins", JumpTo(ui, Shortcut::shop)));
  // The title moves to -10 and the timer label is placed at 16, so the two lines stand 26 apart in
  // the same column.
  Button& board = AddEntry(row, {"Leaderboard", "برترین‌ها"}, "trophy",
                           SwitchTo(ui, UIState::leaderboard), -10);
  // Created without text. What it shows is written later through the manager.
  ui.leaderboardTimerLbl =
      theme::Value(board, "WeekLeft", Left(76, 16, 120, 24), theme::kNote.Sized(16).Left());
  AddWayIn(scene, board);
  AddWayIn(scene, AddEntry(row, {"Clubs", "کلاب‌ها"}, "club icon", JumpTo(ui, Shortcut::club)));
  // `ui.hall` is read at the tap and not here, so the hall may be built after the lobby. It must
  // be set by the time the player can tap.
  AddWayIn(scene,
           AddEntry(row, {"Challenges", "چالش‌ها"}, "menu_challenges", [&ui] { ui.hall->Open(); }),
           Shortcut::none);

  // Built by hand because AddEntry has one fixed size and puts the title beside the picture. This
  // card is 100 wide, so its title goes underneath.
  Box& more = theme::Card(row, "More", Center(100, kEntrySize.y));
  theme::Icon(more, "Art", Top(0, 12, 36, 36), "menu", theme::kQuietColor);
  theme::Caption(more, "Title", Bottom(0, 10, 88, 30), {"More", "بیشتر"}, theme::kHeading.Sized(21));
  // What "More" opens leads back to it, which no jump does, so the pages find their own way back.
  AddWayIn(scene, theme::Tappable(more, SwitchTo(ui, UIState::submenu)), Shortcut::none);
}

// A titled page of tiles, three in a row. After a tile, the back key leads to `backTo`.
void BuildTilePage(const GameScene& scene, Widget& stage, const Text& title, const std::vector<Tile>& tiles,
                   Shortcut backTo) {
  constexpr int kColumns = 3;
  // Three of these with two gaps of 24 make 1200, so from the left edge of 40 the page ends at
  // 1240, as the main menu does. A wider tile or a fourth column would go past that.
  constexpr Vector2 kSize{384, 176};
  theme::Caption(stage, "Title", Top(0, 112, 800, 48), title, theme::kTitle);
  for (int index = 0; const Tile& tile : tiles) {
    // The remainder gives the column and the whole division gives the row. The cast comes after
    // the division, so the row stays a whole number: index 4 gives 4 % 3 = 1 and 4 / 3 = 1.
    const Vector2 cell{static_cast<float>(index % kColumns), static_cast<float>(index / kColumns)};
    // Index 4, in column 1 and row 1, lands at x = 40 + 408 = 448 and y = 184 + 200 = 384.
    const Place place =
        TopLeft(40 + cell.x * (kSize.x + 24), 184 + cell.y * (kSize.y + 24), kSize.x, kSize.y);
    // Every tile handed to this function needs the network. One that must work offline, like
    // Practice, can't simply be added to the list.
    AddWayIn(scene, AddTile(stage, place, tile), backTo);
    ++index;
  }
}

// The actions only run on a tap, so the achievements page, which is reached through the manager,
// does not have to exist yet when this page is built.
void BuildSubmenu(const GameScene& scene, Widget& stage) {
  UIManager& ui = scene.ui;
  BuildTilePage(scene, stage, {"More", "بیشتر"},
                {{"AllGames",
                  {"All Games", "همه بازی‌ها"},
                  {"Every way to play", "هر جور که دوست داری"},
                  theme::kTeal,
                  "menu_eight",
                  JumpTo(ui, Shortcut::gameModeSelection)},
                 {"Scratch",
                  {"Scratch", "کارت شانس"},
                  {"Rub the foil and win", "بخراش و جایزه ببر"},
                  theme::kSky,
                  "minig-scratch-button",
                  SwitchTo(ui, UIState::scratch)},
                 {"SurpriseBoxes",
                  {"Surprise Boxes", "جعبه‌های شانس"},
                  {"Pieces of rare cues", "قطعه‌های چوب کمیاب"},
                  theme::kPlum,
                  "box_legendary",
                  JumpTo(ui, Shortcut::supriseBoxex)},
                 {"Cues",
                  {"Cues", "چوب‌ها"},
                  {"Choose and upgrade", "انتخاب و ارتقا"},
                  theme::kPanel,
                  "menu_challenges",
                  JumpTo(ui, Shortcut::cues)},
                 {"Achievements",
                  {"Achievements", "دستاوردها"},
                  {"How far you have come", "تا کجا پیش رفته‌ای"},
                  theme::kPanel,
                  "star",
                  [&ui] { ui.achievementsPage->Show(); }},
                 {"Inventory",
                  {"Inventory", "انبار"},
                  {"What you have stored", "هر چه کنار گذاشته‌ای"},
                  theme::kPanel,
                  "gift",
                  theme::Call(ui, &UIManager::OpenInventory)}},
                // No jump leads back to this page, so what its tiles open is left by its own way back.
                Shortcut::none);
  // Gets only the back rule and not the need for the network, unlike the tiles above, which go
  // through AddWayIn.
  scene.AddBackRule(theme::TextButton(stage, "Community", TopRight(40, 104, 200, 56), {"Community", "انجمن"},
                                      theme::kQuiet, SwitchTo(ui, UIState::social)),
                    Shortcut::none);
}

// The tiles shared with the main menu get another back rule here. After "9 Ball" from this page
// the back key returns to the choice of a game, while from the main menu it returns to the main
// menu.
void BuildModeSelection(const GameScene& scene, Widget& stage) {
  UIManager& ui = scene.ui;
  BuildTilePage(scene, stage, {"Choose a game", "یک بازی انتخاب کنید"},
                {{"EightBall",
                  {"8 Ball", "8 توپ"},
                  {"Solids against stripes", "تک رنگ یا دو رنگ"},
                  theme::kTeal,
                  "menu_eight",
                  JumpTo(ui, Shortcut::eightModes)},
                 NineBallTile(ui),
                 TournamentsTile(ui),
                 NoGuidelineTile(ui),
                 {"AllIn",
                  {"All In", "همه یا هیچ"},
                  {"For steady nerves", "برای دل‌های قرص"},
                  theme::kQuiet,
                  "coin_pile",
                  JumpTo(ui, Shortcut::allin)},
                 {"CallPocket",
                  {"Call Pocket", "اعلام پاکت"},
                  {"Name your shot", "بگو کجا می‌افتد"},
                  theme::kPanel,
                  "menu_practice",
                  JumpTo(ui, Shortcut::callPocket)}},
                Shortcut::gameModeSelection);
}

// One page serves all four mode states. No card is made here: the manager gets the template and
// the list to put the cards in.
void BuildModeList(const GameScene& scene, theme::Parent lobby) {
  UIManager& ui = scene.ui;
  Widget& page = theme::Frame(lobby, "ModePage", Across(Widgets::kCanvasHeight));
  page.object().SetActive(false);
  scene.AddPage(page.object(),
                {UIState::mode_1v1, UIState::mode_tournoment, UIState::mode_noguidline, UIState::mode_9ball});
  // The list is 48 taller than a card, which leaves some room around the cards.
  const auto list =
      theme::List(page, "Modes", AcrossTop(88, kModeCardSize.y + 48), Grid::Arrangement::horizontal, 24);
  list.scroll.contentPivot = {0.5f, 0.5f};
  list.scroll.padding = {76, 0};
  list.grid.cellWidth = kModeCardSize.x;
  // The function itself is stored as the template. It makes a new card under whatever parent it is
  // called with.
  ui.modePrefab = BuildModeCard;
  ui.modeGrid = list.grid;
  ui.modeList = list.scroll;
  ui.modeListSnap = list.grid.object().Add<CenterOnChild>();

  ui.modesScaleList = ShrinkOuterCards(list.scroll);
}

}  // namespace

// Makes cards smaller the farther they are from the middle of the list, which is itself the target
// of the distance. A card two card widths away has 0.94 of its size, and one in the middle has its
// full size.
ScaleByDistance& ShrinkOuterCards(ScrollView& list) {
  ScaleByDistance& scale = list.object().Add<ScaleByDistance>();
  scale.target = list.object();
  scale.startScale = {0.94f, 0.94f, 1};
  scale.targetScale = Vector3::kOne;
  scale.startDistance = 2 * kModeCardSize.x;
  return scale;
}

// Puts the backdrop and the lights in first and the pages after them, so that the pages lie in
// front.
void BuildLobby(const GameScene& scene) {
  Widget& lobby = theme::Frame(scene.pages, "Lobby");
  // The lobby is the parent of the pages below, so it must be registered for every state that any
  // of them uses. A new page needs its state both here and in its own AddPage, or it would be
  // switched on inside a hidden parent.
  scene.AddPage(lobby.object(),
                {UIState::mainmenu, UIState::submenu, UIState::gameModeSelection, UIState::mode_1v1,
                 UIState::mode_tournoment, UIState::mode_noguidline, UIState::mode_9ball});
  scene.ui.dragMidleScroll = theme::Night(lobby).object().Add<DragScroll>();
  BuildDriftingLights(scene.ui, lobby);

  // The game tiles and the row of entries both go into this one stage, so they appear and vanish
  // together.
  Widget& menu = AddStage(scene, lobby, "MainMenu", UIState::mainmenu);
  BuildGameTiles(scene, menu);
  BuildEntries(scene, menu);
  BuildSubmenu(scene, AddStage(scene, lobby, "Submenu", UIState::submenu));
  BuildModeSelection(scene, AddStage(scene, lobby, "ModeSelection", UIState::gameModeSelection));
  BuildModeList(scene, lobby);
}

}  // namespace lumen
