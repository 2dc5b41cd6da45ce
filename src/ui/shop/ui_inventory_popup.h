#pragma once

#include <optional>
#include <vector>
#include "economy/offer.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ScrollView;
class Sprite;

// A cell of the inventory, which may be empty.
class UIInventoryItem : public Component {
 public:
  void Init(const InventoryItem& entry);
  void Clear();
  void Select();
  void DeSelect();
  // Opens a new box of the entry's name. The entry stays: only the backend changes the inventory.
  void Open();

  std::optional<InventoryItem> item;
  Ref<Label> nameLbl, countLbl;
  Ref<Sprite> icon;
  std::string defaultIcon;  // For what is not a box.
  Ref<SceneObject> countRoot, selectIcon, itemRoot;

 private:
  bool HoldsEntry() const { return item && !item->name.empty(); }
};

// The player's stored items.
class UIInventoryPopup : public Component {
 public:
  // So many cells always show, filled or not.
  static constexpr std::size_t kFixedCells = 12;

  void Show(const std::vector<InventoryItem>& entries);
  void Initial(const std::vector<InventoryItem>& entries);
  void Select(const Ref<UIInventoryItem>& cell);
  void OpenSelectedItem();
  void Close();

  std::vector<InventoryItem> items;
  Ref<Label> noticeLblEn, noticeLblFa;
  Ref<SceneObject> openBtn;
  Template<UIInventoryItem> itemPrefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<UIInventoryItem>> generatedItems;
  Ref<UIInventoryItem> selectedItem;
  bool isFarsi = false;
};

}  // namespace lumen
