/*
 * Draws the wheel's slice and the scratch card's prizes by percentage chance. Both start from
 * positions sorted rarest first. The wheel falls back to a default slice when no roll hits, while
 * the card is rolled first and then filled up to its full size.
 */
#include "economy/prize_draws.h"

#include <algorithm>
#include <numeric>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"

namespace lumen {
namespace {

using Positions = std::vector<std::size_t>;

// Ends a draw whose remaining prizes have next to no chance.
constexpr int kMostScratchRolls = 100000;

// The chance is a percentage, so 100 always hits.
bool Hits(float chance) { return Random::Range(0.0f, 100.0f) <= chance; }

// The sort is stable: equal chances keep their list order.
Positions RarestFirst(const std::vector<ShopItem>& items) {
  Positions order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return items[i].winChance; });
  return order;
}

// Goes round the prizes and rolls for each. The card may stay short.
Positions RollCells(const std::vector<ShopItem>& prizes, float chanceToMatch) {
  Positions card;
  Positions pool = RarestFirst(prizes);
  bool wasFourthRefused = false;
  std::size_t cursor = 0;
  for (int roll = 0; roll < kMostScratchRolls && card.size() < kScratchCells && !pool.empty();
       ++roll, ++cursor) {
    if (cursor >= pool.size()) cursor = 0;
    const std::size_t prize = pool[cursor];
    if (!Hits(prizes[prize].winChance)) continue;

    const auto copies = std::ranges::count(card, prize);
    // The first cell needs no match roll. A repeat needs one, and failing it takes the prize out
    // of the pool with the cells it has. Once any prize has been refused a fourth cell, no prize
    // gets a repeat.
    const bool getsCell = copies == 0 || (!wasFourthRefused && Hits(chanceToMatch));
    if (getsCell && copies < kScratchMatch) {
      card.push_back(prize);
    } else {
      wasFourthRefused = wasFourthRefused || getsCell;
      std::erase(pool, prize);
    }
  }
  return card;
}

// Takes the prizes with the fewest cells, so that no win is added that could be avoided.
void FillUp(Positions& card, const std::vector<ShopItem>& prizes) {
  Positions likeliestFirst = RarestFirst(prizes);
  std::ranges::reverse(likeliestFirst);
  while (card.size() < kScratchCells) {
    // Ties go to the likeliest prize. DrawScratchCard ensures enough prizes, so while a cell is
    // free some prize has fewer than three.
    card.push_back(std::ranges::min(likeliestFirst, {},
                                    [&](std::size_t prize) { return std::ranges::count(card, prize); }));
  }
}

}  // namespace

std::optional<std::size_t> DrawWheelSlice(const std::vector<ShopItem>& slices, int lowestChance,
                                          int defaultIndex) {
  Positions eligible = RarestFirst(slices);
  std::erase_if(eligible,
                [&](std::size_t i) { return slices[i].winChance < static_cast<float>(lowestChance); });
  if (eligible.empty()) return std::nullopt;

  const int count = static_cast<int>(eligible.size());
  for (const int visited : Utils::RandomList(count)) {
    if (Hits(slices[eligible[visited]].winChance)) return eligible[visited];
  }
  Log::Info(StringExtentions::Yellow("Spin: No Item found! default item selected"));
  // Index 0 is the rarest eligible slice. With five eligible, a default of 9 becomes 4, the
  // likeliest.
  return eligible[std::clamp(defaultIndex, 0, count - 1)];
}

Positions DrawScratchCard(const std::vector<ShopItem>& prizes, float chanceToMatch) {
  // Three prizes fill at most 9 of 12 cells, so four are needed.
  if (prizes.size() * kScratchMatch < kScratchCells) return {};
  Positions card = RollCells(prizes, chanceToMatch);
  FillUp(card, prizes);
  return card;
}

}  // namespace lumen
