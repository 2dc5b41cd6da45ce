#pragma once

namespace lumen::Keelson {

// A force acts during the next world step; an impulse changes the velocity at once. Fixed-point bodies accept
// the other two and ignore them.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace lumen::Keelson
