#pragma once

// Lets records hold fixed-point fields. A number is stored as {"_serializedValue": "<raw value>"}, so that it
// comes back bit for bit. A settings file may also give that text alone, or a JSON number, which is read as a
// float.

#include "fixedpoint/math/ks_vector.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/core/record.h"

namespace lumen {

DECLARE_JSON_CODEC(Keelson::FP);
DECLARE_JSON_CODEC(Keelson::KSVector2);
DECLARE_JSON_CODEC(Keelson::KSVector);

}  // namespace lumen
