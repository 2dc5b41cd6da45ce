#pragma once

#include <string>
#include <vector>
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class PlayTween;
class ScrollView;
class UICurrencyItem;

// Lists the packs of one currency, where a price cannot be paid.
class UIBuyCurrencyPopup : public Component {
 public:
  // `type` is "coin" or "cash".
  void Init(const std::string& type);
  void Close();

  Template<UICurrencyItem> currencyItemPrefab;
  Ref<ScrollView> currencyList;
  Ref<Grid> currencyGrid;
  Ref<PlayTween> tween;
  std::vector<Ref<UICurrencyItem>> generatedCurrencies;
};

}  // namespace lumen
