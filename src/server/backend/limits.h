#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumen::server {

// How long the texts that players write may be, in UTF-16 units as the game's input fields count them.
// The game's fields keep to the same lengths, so only a client of another kind meets the refusal.
inline constexpr std::size_t kLongestPlayerName = 24;
inline constexpr std::size_t kLongestClubName = 24;
inline constexpr std::size_t kLongestClubDescription = 80;
inline constexpr std::size_t kLongestClubSearch = 32;
// Every other text that is stored or passed on: history and report rows, a profile's country and avatar, a
// club's place and logo, the members of a challenge, the texts of a push. A picture's link is the longest.
inline constexpr std::size_t kLongestText = 512;

// Refuses, with a 400 that names the member, a text longer than `longest`.
void RequireShort(std::string_view member, const std::string& text, std::size_t longest = kLongestText);

// A player's or a club's name as it is stored, and so shown on every other player's lists: control
// characters and line breaks become spaces, and spaces before and after it are dropped. A save is never
// refused for it, so that a name kept from before cannot stop the player's progress from being saved.
std::string PlainName(std::string_view name);

}  // namespace lumen::server
