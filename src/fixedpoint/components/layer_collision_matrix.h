#pragma once

namespace lumen {
class SceneObject;
}

// Whether two layers collide under the active configuration. Without one they all do.
namespace lumen::Keelson::LayerCollisionMatrix {

bool CollisionEnabled(int layerA, int layerB);
// Always true with `multyThread`, because the stepping thread may not read the scene.
bool CollisionEnabled(const SceneObject& objectA, const SceneObject& objectB);

}  // namespace lumen::Keelson::LayerCollisionMatrix
