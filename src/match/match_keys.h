#pragma once

namespace lumen {

// The stored settings that describe a game in progress, for an opponent who rejoins.
inline constexpr char kLastIdleRoomKey[] = "lastIdleRoom";
inline constexpr char kLastEngineKey[] = "lastEngine";
inline constexpr char kLastShotKey[] = "last_shot";
inline constexpr char kSelectedPocketKey[] = "selectedPocketIndex";

}  // namespace lumen
