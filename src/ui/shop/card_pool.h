#pragma once

#include <vector>
#include "platform/scene/scene.h"
#include "platform/widgets/grid.h"

namespace lumen {

// Shows one card for each record. The pool's cards are reused in order, missing ones are made in the grid,
// and the surplus is hidden.
template <class Card, class Records, class FillCard>
void FillCards(std::vector<Ref<Card>>& pool, const Template<Card>& make, Grid& grid, Records&& records,
               FillCard fill) {
  for (const Ref<Card>& card : pool) card->object().SetActive(false);
  std::size_t index = 0;
  for (auto& record : records) {
    if (index == pool.size()) pool.emplace_back(Instantiate(make, grid.object()));
    Card& card = *pool[index++];
    fill(card, record);
    card.object().SetActive(true);
  }
  grid.Reposition();
}

}  // namespace lumen
