#pragma once

#include <string>

namespace lumen {

// The unit of prices in real money, after a blank: " USD".
std::string PayUnit();
// " 5 USD".
std::string StorePrice(int price);

}  // namespace lumen
