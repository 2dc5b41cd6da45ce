#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumen {

struct CueParameters;
class Profile;

// What another player says of itself, through the room's properties or a call, is shown on this player's
// screens and may be kept in its stored records, so it is held to what a game would send: longer texts are
// cut, longer addresses dropped, longer lists shortened.
namespace peer_limits {

inline constexpr std::size_t kLongestName = 32;         // Code points; the name field takes 24.
inline constexpr std::size_t kLongestId = 32;           // Bytes; the backend's ids are numbers.
inline constexpr std::size_t kLongestLink = 2048;       // Bytes of a picture's address.
inline constexpr std::size_t kLongestCue = 16 << 10;    // Bytes of one cue's record.
inline constexpr std::size_t kLongestCues = 512 << 10;  // Bytes of a whole list of cues.
inline constexpr std::size_t kMostCues = 128;
inline constexpr std::size_t kLongestChat = 48;  // Code points; the longest phrase has 18.

}  // namespace peer_limits

// A player's or a club's name from elsewhere as it is shown: one trimmed line of at most `kLongestName`
// code points.
std::string ShownName(std::string_view name);
// The cue's name on one line and trimmed, and no picture address longer than any real one.
void KeepToPeerLimits(CueParameters& cue);
// The same for the name, the avatar and the cues. Throws a `JsonError` for a client id that is no id, since
// nothing else of the profile can be trusted to belong to anybody then.
void KeepToPeerLimits(Profile& profile);

}  // namespace lumen
