#pragma once

namespace lumen {

// The addresses of the game's components in a room, for `rooms::View::Add`. Phones rely on these numbers.
inline constexpr int kMatchMakingView = 1;
inline constexpr int kGameManagerView = 2;
inline constexpr int kTournamentView = 3;
inline constexpr int kPlayerControllerView = 4;
inline constexpr int kSocialView = 5;

}  // namespace lumen
