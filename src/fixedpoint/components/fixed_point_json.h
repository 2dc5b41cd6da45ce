#pragma once

// Lets records hold fixed-point fields. A number is stored as {"_serializedValue": "<raw value>"}, so that it
// comes back bit for bit; a settings file may also give the text alone.

#include "fixedpoint/math/ks_vector.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/core/record.h"

namespace lumen {

DECLARE_JSON_CODEC(Keelson::FP);
DECLARE_JSON_CODEC(Keelson::KSVector2);
DECLARE_JSON_CODEC(Keelson::KSVector);

}  // namespace lumen
