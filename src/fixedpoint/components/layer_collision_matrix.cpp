/*
 * Looks up in the active configuration whether two layers are set to ignore each other; the object
 * form compares their layers, but with `multyThread` answers before reading either object.
 */
#include "fixedpoint/components/layer_collision_matrix.h"

#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/keelson_manager.h"

namespace lumen::Keelson::LayerCollisionMatrix {

bool CollisionEnabled(int layerA, int layerB) {
  const KeelsonConfig* config = KeelsonManager::Config();
  return config == nullptr || !config->GetIgnoreLayerCollision(layerA, layerB);
}

bool CollisionEnabled(const SceneObject& objectA, const SceneObject& objectB) {
  return Physics2D::Settings::multyThread || CollisionEnabled(objectA.layer, objectB.layer);
}

}  // namespace lumen::Keelson::LayerCollisionMatrix
