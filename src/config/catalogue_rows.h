#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/shop_item.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

// The catalogue's plain value records.
namespace lumen {

class Texture;

// One rank: the experience that passes it and the reward for reaching it.
struct XP {
  int xp = 0;
  CurrencyType prizeType = CurrencyType::none;
  int prizeCount = 0;
  int vipPoint = 0;
  std::vector<ShopItem> extraRewards{};

  static const FieldTable<XP>& Fields();
};

// The title and badge of a band of ranks.
struct RankRes {
  std::string name{};
  Vector2 minMax{};  // The first and the last rank as shown to the player, which is rank + 1.
  std::string icon{};
  std::string bgIcon{};

  static const FieldTable<RankRes>& Fields();
};

// A table look, chosen by a mode's `tableName`.
struct TableData {
  std::string name{};
  Color groundColor{0, 0, 0, 0};
  std::shared_ptr<Texture> hFrame{};
  std::shared_ptr<Texture> vFrame{};

  static const FieldTable<TableData>& Fields();
};

struct Country {
  std::string name{};
  std::string shortName{};
  std::string icon{};

  static const FieldTable<Country>& Fields();
};

// A club league.
struct League {
  std::string name{};
  int rank = 0;
  std::string icon{};

  static const FieldTable<League>& Fields();
};

// One choice of a cycling selector. Also `UISelectionList::Selection`.
struct Selection {
  std::string title{};
  int count = 0;
  std::string icon{};

  static const FieldTable<Selection>& Fields();
};

// A piece of advice.
struct Fact {
  std::string situation{};
  std::string solution{};
};

}  // namespace lumen
