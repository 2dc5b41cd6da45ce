#pragma once

#include <string>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// Where a build is published. The names travel on the wire.
NAMED_ENUM(Market, none, site, CafeBazaar, myket, iranapps, charkhune, parshub, google, appStore, zarinpal,
           pay, pesianAppStores, anardoni, sibapp, sibche);

// A store's pages and the unit of its prices.
struct Store {
  NAMED_MEMBER_ENUM(Type, editor = -2, iranianStore = -1, CafeBazaar = 0, myket, iranapps, charkhune, parshub,
                    google, appStore, zarinpal, pay, sibche);

  static Store FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Store>& Fields();

  Market market = Market::none;
  Type type = Type::CafeBazaar;
  std::string votePage{};
  std::string productPage{};
  std::string developrPage{};
  std::string payUnit{};
  std::string currencyUnit{};
};

}  // namespace lumen
