/*
 * Counts the bytes held by each address and in all, and lets the shedder make way before it
 * refuses growth.
 */
#include "server/rooms/ledger.h"

#include "server/rooms/peer.h"

namespace lumen::server {

void Ledger::Change(const std::string& address, std::size_t before, std::size_t after) {
  // With a total of 100 and 90 held, growing a share from 10 to 30 asks for 10 back.
  if (after > before && held_ - before + after > total_ && shedder_) {
    shedder_(address, held_ - before + after - total_);
  }
  // Looked up only after the shedder has run, since giving memory back calls Change again, which
  // can erase entries and lower `held_`.
  std::size_t& share = byAddress_[address];
  if (after > before && (share - before + after > perAddress_ || held_ - before + after > total_)) {
    // The lookup may just have created this entry; a refusal must not leave it behind.
    if (share == 0) byAddress_.erase(address);
    throw OverLimit();
  }
  share = share - before + after;
  held_ = held_ - before + after;
  if (share == 0) byAddress_.erase(address);
}

std::size_t Ledger::HeldBy(const std::string& address) const {
  const auto entry = byAddress_.find(address);
  return entry == byAddress_.end() ? 0 : entry->second;
}

}  // namespace lumen::server
