#pragma once

#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lumen {

// A mode's trophy: every `need` wins earn it once more.
struct Trophy {
  static Trophy FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Trophy>& Fields();

  std::string name{};
  std::string icon{};
  int vipPoint = 0;
  int have = 0;
  int need = 0;
  int earned = 0;
};

}  // namespace lumen
