/*
 * Writes prices with the current store's unit; without a store the unit is a lone blank.
 */
#include "ui/shop/store_price.h"

#include "services/services.h"
#include "services/services_setting.h"

namespace lumen {

std::string PayUnit() {
  const Store* store = Services::setting().GetCurrentStore();
  return " " + (store ? store->payUnit : "");
}

std::string StorePrice(int price) { return " " + std::to_string(price) + PayUnit(); }

}  // namespace lumen
