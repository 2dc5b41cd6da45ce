/*
 * Finds the object's KSTransform on first use and keeps it, looking again while there is none.
 */
#include "fixedpoint/components/keelson_behaviour.h"

#include "fixedpoint/physics3d/components/ks_transform.h"

namespace lumen::Keelson {

KSTransform* KeelsonBehaviour::ksTransform() const {
  if (!_ksTransform) _ksTransform = object().Get<KSTransform>();
  return _ksTransform.get();
}

}  // namespace lumen::Keelson
