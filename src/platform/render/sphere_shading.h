#pragma once

#include "platform/math/quaternion.h"
#include "platform/render/image.h"

namespace lumen {

class Texture;

// The clear rim, in pixels, round a shaded sphere.
inline constexpr int kSphereMargin = 1;

// Paints a lit ball that fills the square `picture` but for the margin. Without a skin the ball is white.
void ShadeSphere(Image& picture, const Texture* skin, const Quaternion& rotation);

}  // namespace lumen
