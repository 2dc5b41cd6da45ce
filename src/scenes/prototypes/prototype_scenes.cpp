/*
 * Enters the prototype scenes in the scene table under their names and builds the two that need no
 * file of their own. Registering stores a name with its builder. One of the two scenes lists
 * scenes by name and loads the one chosen, and the other shows pictures of cues.
 */
#include "scenes/prototypes/prototype_scenes.h"

#include "platform/widgets/popup_list.h"
#include "scenes/prototypes/stage.h"
#include "table/prototypes/mirroring.h"
#include "table/prototypes/trials.h"

namespace lumen {
namespace {

void BuildSceneListScene() {
  const Stage stage = BuildStage("Scenes", "Choose a scene and open it.");
  PopupList& list = theme::DropDown(stage.ui, "Scenes", Center(-96, -120, 360, 56));
  list.object().Add<UISceneList>().FillList();
  theme::TextButton(stage.ui, "Open", Center(188, -120, 176, 56), {"Open"}, theme::kGo,
                    [list = Ref(list)] { Scene::Load(list->Value()); });
}

void BuildCueArtScene() {
  const Stage stage = BuildStage("Cue art", "W shows the catalogue's next cue.");
  // The viewer gets three places to draw in and fills them itself.
  auto& viewer = stage.world.Add<UnitTest>();
  viewer.text = theme::Photo(stage.ui, "Texture", Center(0, -120, 960, 64));
  viewer.icon = theme::Icon(stage.ui, "Icon", Center(0, 0, 640, 96));
  viewer.thumb = theme::Icon(stage.ui, "Logo", Center(0, 160, 160, 160));
}

}  // namespace

// Call this before loading any of these scenes by name.
void RegisterPrototypeScenes() {
  Scene::Register("Scenes", BuildSceneListScene);
  Scene::Register("Consoles", BuildConsolesScene);
  Scene::Register("BallPhysics", BuildBallPhysicsScene);
  Scene::Register("Replay", BuildReplayScene);
  Scene::Register("SharedShot", BuildSharedShotScene);
  Scene::Register("SharedInput", BuildSharedInputScene);
  Scene::Register("SharedObject", BuildSharedObjectScene);
  Scene::Register("Mover", BuildMoverScene);
  Scene::Register("Shooter", BuildShooterScene);
  Scene::Register("AddForce", BuildAddForceScene);
  Scene::Register("CueArt", BuildCueArtScene);
  Scene::Register("Characters", BuildCharactersScene);
  Scene::Register("Widgets", BuildWidgetsScene);
}

}  // namespace lumen
