#pragma once

namespace lumen {

// Where the game looks for the backend, and where the backend listens, unless they are told otherwise.
inline constexpr int kDefaultBackendPort = 17800;

}  // namespace lumen
