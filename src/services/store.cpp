/*
 * Turns a store into JSON and back through one table of fields, so that reading and writing share
 * their keys.
 */
#include "services/store.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<Store>& Store::Fields() {
  // The keys must match the JSON letter for letter, "developrPage" included; a member missing from
  // this table would be neither read nor written.
  static const FieldTable<Store> fields{{"market", &Store::market},
                                        {"type", &Store::type},
                                        {"votePage", &Store::votePage},
                                        {"productPage", &Store::productPage},
                                        {"developrPage", &Store::developrPage},
                                        {"payUnit", &Store::payUnit},
                                        {"currencyUnit", &Store::currencyUnit}};
  return fields;
}

Store Store::FromJson(std::string_view json) { return ReadJson<Store>(ParseJson(json)); }

Json Store::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
