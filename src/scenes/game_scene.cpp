#include "scenes/game_scene.h"

#include <future>
#include <memory>

#include "device/play_games_manager.h"
#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/cue.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "fixedpoint/math/lookup_tables.h"
#include "match/hud.h"
#include "match/match_making.h"
#include "match/tournament_manager.h"
#include "platform/core/crypto.h"
#include "platform/http/http_client.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "scenes/device_objects.h"
#include "scenes/lobby/player_screens.h"
#include "scenes/lobby/shell_screens.h"
#include "scenes/match/match_screens.h"
#include "scenes/scenes.h"
#include "scenes/shop/reward_screens.h"
#include "scenes/shop/shop_screens.h"
#include "scenes/social/social_screens.h"
#include "scenes/table/shot_controls.h"
#include "scenes/table/table_scene.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr int kFrameDepth = 20;
constexpr int kScreensDepth = 30;

// Each on an object of its own, because hiding an object stops the routines of all its components.
template <class Manager>
Manager& AddManager(const std::string& name) {
  return Scene::Add(name).Add<Manager>();
}

// One-off set-ups that the creation of the components meets first: the fixed-point table that the table's
// bodies are placed with, and the cipher of the stored records; and the network library, which the first
// frame's requests meet. Threads of their own do them meanwhile. The library's thread is started from there,
// since while a library loads no other thread can start, and the building starts some.
void PrepareAhead() {
  static const std::shared_future<void> prepared =
      std::async(std::launch::async, [] {
        const auto network = std::async(std::launch::async, HttpClient::LoadAhead);
        Keelson::SinLut();
        AesEncrypt(std::string(16, '\0'), std::string(32, '\0'));
      }).share();
}

GameManager& BuildManagers() {
  GameManager& game = AddManager<GameManager>("GameManager");
  game.googlePlay = AddManager<PlayGamesManager>("PlayGamesManager");
  game.tour = AddManager<TournamentManager>("TournamentManager");
  AddManager<MatchMaking>("MatchMaking");
  game.uiManager = AddManager<UIManager>("UIManager");
  return game;
}

CueManager& BuildEconomy(GameManager& game) {
  Shop& shop = AddManager<Shop>("Shop");
  shop.BoxesManager = AddManager<BoxesManager>("BoxesManager");
  CueManager& cues = AddManager<CueManager>("CueManager");
  shop.cueManager = cues;
  AddManager<FreeRewards>("FreeRewards");
  game.achievements = AddManager<Achievements>("Achievements");
  game.spinGame = AddManager<SpinGame>("SpinGame");
  return cues;
}

// Where the table would have been built at the launch: its root among the scene's roots, and the seeds that
// its sparks would have taken.
struct TablePlace {
  SceneObject& root;
  SeedsOfItsPlace seeds;
};

TablePlace KeepTablesPlace() {
  return {.root = Scene::Add("Table"), .seeds = SeedsOfItsPlace(ParticleSystemsOfTable())};
}

// The table, its world and the controls over it are built when they are first used, or when the match's
// page is first shown: starting a game uses them before anything else.
void AddTable(const GameScene& scene, const TablePlace& place, CueManager& cues, Widget& controls) {
  GameManager& game = scene.game;
  UIManager& ui = scene.ui;
  HUD& hud = *ui.hud;
  SceneObject& root = place.root;
  const auto part = ui.AddPart("Table", {.pages = {UIState::ingame}},
                               [&game, &ui, &root, &cues, &controls, &hud, seeds = place.seeds] {
                                 TableScene table;
                                 seeds.BuildWith([&] { table = BuildTable(game, root); });
                                 ui.camera_ingame = table.camera;
                                 cues.currentCue = table.cueModel;
                                 cues.cueEffects.Fill() = table.cueEffects;
                                 BuildShotControls(controls, *table.controller, *table.camera, ui, hud);
                                 // It shows the cue that was chosen before it was built.
                                 ui.WhenPartStarts([&cues, cue = table.cueModel] {
                                   if (cues.ShownCue() && cue) cue->SetVisualData(cues.ShownCue());
                                 });
                               });
  // The first tap on Practice or Play needs it.
  ui.BuildWhenTheMenuRests(part);
  const auto fills = [&part](auto&... fields) { (fields.FilledBy(part), ...); };
  fills(game.controller, game.tableMat, game.tableHorizentalFrameMats, game.tableVerticalFrameMats,
        ui.camera_ingame, ui.handIcon, ui.pocketCalls, cues.currentCue, cues.cueEffects, hud.ruler,
        hud.rulerDrag);
}

Widget& AddLayer(WidgetRoot& root, const std::string& name, int depth) {
  return *theme::Layer(root, name, depth).object().Get<Widget>();
}

GameScene BuildLayers(GameManager& game) {
  WidgetRoot& root = theme::Root("Interface");
  return {.game = game,
          .ui = *game.uiManager,
          .pages = AddLayer(root, "Pages", 0),
          .frame = AddLayer(root, "Frame", kFrameDepth),
          .screens = AddLayer(root, "Screens", kScreensDepth),
          .popups = AddLayer(root, "Popups", kScreensDepth),
          .messages = AddLayer(root, "Messages", kScreensDepth)};
}

}  // namespace

void BuildGameScene() {
  // The catalogue is large and the first frames need little of it, so it is read beside the building.
  GameManager::ReadConfigAhead();
  PrepareAhead();
  BuildDeviceObjects();
  const GameScene scene = BuildLayers(BuildManagers());

  const TablePlace table = KeepTablesPlace();
  CueManager& cues = BuildEconomy(scene.game);

  BuildLobby(scene);
  BuildFrame(scene);
  BuildBetChooser(scene);
  BuildJumps(scene);

  AddTable(scene, table, cues, BuildMatchPage(scene));
  BuildVersusPage(scene);
  scene.Later("Tournament", {.pages = {UIState::tournoment, UIState::tourChart}}, BuildTournamentPage,
              scene.ui.tournoment);

  // The shop's list of avatars takes its cards from here too.
  scene.ui.avatarPrefab = BuildAvatarCard;
  scene.Later("Own profile", {}, BuildOwnProfile, scene.ui.userProfile);
  scene.Later("Settings", {.pages = {UIState::setting}}, BuildSettingsPage, scene.ui.settings);
  scene.Later("Match settings", {}, BuildMatchSettings, scene.ui.hud->ingameSettings);
  BuildAchievements(scene);

  BuildShop(scene);
  const std::function<void()> keepOffersSeeds = BuildOfferPopup(scene);
  scene.Later("Cue popups", {}, BuildCuePopups, scene.ui.ingameCueList, scene.ui.cueListGridIngame,
              scene.ui.cueListScrollIngame, scene.ui.hud->cueList, scene.ui.cueListPopup,
              scene.ui.hud->outOfChargePopup);
  scene.Later("Shop popups", {}, BuildShopPopups, scene.ui.inventoryPopup, scene.ui.purchasePopup,
              scene.ui.lockUnlockPopup, scene.ui.currencyPopup);
  BuildBoxSlots(scene);
  scene.Later("Boxes", {.pages = {UIState::boxes}}, BuildBoxesPage, scene.ui.uiBoxes,
              scene.ui.BoxPageOfferPopup, scene.ui.boxRewardsPopup, scene.ui.cuesBoxOfferPopup);
  scene.Later("Unboxing", {.pages = {UIState::openBox}}, BuildUnboxingPage, scene.ui.unboxingPage);
  BuildFreeRewards(scene);
  scene.Later("Wheel", {.pages = {UIState::spin}}, BuildWheelPage, scene.ui.spinGame);
  scene.Later("Scratch", {.pages = {UIState::scratch}}, BuildScratchPage, scene.ui.uiScratchGame,
              scene.game.scratchGame);
  BuildSocial(scene);

  scene.Later("Player profile", {}, BuildRelatedProfile, scene.ui.relatedProfile);
  BuildLevelUpPopup(scene);
  scene.Later("Hall", {.pages = {UIState::hall}}, BuildHall, scene.ui.hall);

  BuildMessages(scene);
  // Last, because the start-up uses every manager as soon as it starts.
  BuildStartup(scene);
  keepOffersSeeds();
  // The first page to be shown; its pictures are decoded while the window opens.
  scene.ui.DecodeAhead(UIState::startup);
}

}  // namespace lumen
