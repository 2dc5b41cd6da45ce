#pragma once

#include <cstdint>
#include <string>

namespace lumen::Keelson {

// Who a player of a lockstep session is.
struct KSPlayerInfo {
  uint8_t id = 0;
  std::string name;

  uint8_t Id() const { return id; }
  const std::string& Name() const { return name; }
};

}  // namespace lumen::Keelson
