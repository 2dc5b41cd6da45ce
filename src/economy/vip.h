#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"

namespace lumen {

NAMED_ENUM(VipPerk, vip, coin, cash, spin, freeCoin, coinGift, invite, xp, dailySpin);

// One VIP level of the catalogue.
struct VIP {
  // One perk of the level.
  struct Section {
    using Type = VipPerk;

    static Section FromJson(std::string_view json);
    Json ToJson() const;
    static const FieldTable<Section>& Fields();

    Type type = Type::vip;
    float factor = 0;
  };

  static constexpr std::size_t kPerkCount = 9;

  static VIP FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<VIP>& Fields();

  std::optional<std::string> name{};
  int vipNeed = 0;  // The points that end this level.
  std::vector<Section> sections = std::vector<Section>(kPerkCount);
  std::optional<std::string> icon{};
};

}  // namespace lumen
