#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "economy/shop_item.h"

// The draws of the wheel and of the scratch card. Both give positions in the list that they draw from.
namespace lumen {

inline constexpr std::size_t kScratchCells = 12;
inline constexpr int kScratchMatch = 3;  // The cells that win, and the most that one prize gets.

// Rolls once for each slice with at least `lowestChance`, in a random order, until one hits. If none does,
// `defaultIndex` chooses among them from the rarest up. Nothing when no slice takes part.
std::optional<std::size_t> DrawWheelSlice(const std::vector<ShopItem>& slices, int lowestChance,
                                          int defaultIndex);

// The prize of each cell; empty when there are too few prizes to fill a card.
std::vector<std::size_t> DrawScratchCard(const std::vector<ShopItem>& prizes, float chanceToMatch);

}  // namespace lumen
