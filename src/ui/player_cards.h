#pragma once

// What the versus sequence and the result sequences share. Both play on the same two cards.

namespace lumen {

class UIManager;
struct Match;
struct Mode;

// Puts the local player and the opponent on their cards.
void FillPlayerCards(UIManager& ui, int bet);
// Takes away the bets, the prizes, the news and the rematch button, and hides the versus label and the
// trophy.
void ClearPlayerCards(UIManager& ui);
// What the winner is paid: the first prize, less the share that is kept back in a rematch.
int PotOf(const Mode& mode, const Match& match);
// That share of an amount, to the nearest whole number. Halves go to the even neighbour.
int ShareOf(int amount, float share);

}  // namespace lumen
