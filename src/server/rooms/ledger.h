#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace lumen::server {

// The memory that room and player properties hold, by the address that placed them and in all. Room
// properties count for the address that created the room, a player's for the address of its connection.
class Ledger {
 public:
  // Asked to give back at least that much from the shares of others than the address, when growing it
  // would take the whole past its bound.
  using Shedder = std::function<void(const std::string& address, std::size_t shortBy)>;

  Ledger(std::size_t perAddress, std::size_t total) : perAddress_(perAddress), total_(total) {}

  void SetShedder(Shedder shedder) { shedder_ = std::move(shedder); }

  // Moves the address's share from `before` to `after` bytes. Throws `OverLimit`, and changes nothing, when
  // growing would take the address or the whole service past its bound.
  void Change(const std::string& address, std::size_t before, std::size_t after);

  std::size_t Held() const { return held_; }
  std::size_t Total() const { return total_; }
  std::size_t HeldBy(const std::string& address) const;

 private:
  std::size_t perAddress_;
  std::size_t total_;
  std::size_t held_ = 0;
  Shedder shedder_;
  std::map<std::string, std::size_t> byAddress_;
};

}  // namespace lumen::server
