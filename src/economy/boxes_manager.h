#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/box_base.h"
#include "platform/scene/component.h"

namespace lumen {

struct ItemBox;

// Makes boxes from their definitions, keeps the slots and their unlock timers, and opens boxes. It is reached
// as `Shop::instance->BoxesManager`; the held boxes themselves live in the profile.
class BoxesManager : public Component {
 public:
  using BoxType = lumen::BoxType;
  using ReceiveType = lumen::ReceiveType;
  using BoxBase = lumen::BoxBase;
  using ItemChance = lumen::ItemChance;
  using BoxOffer = lumen::BoxOffer;
  using ItemBox = lumen::ItemBox;
  using Callback = std::function<void()>;

  // After each login: fills the bar of slots and resumes a running unlock.
  void Initial();

  std::vector<std::shared_ptr<ItemBox>>& MyBoxes() const;
  bool HaveEmptySlot() const;
  bool anyBoxIsIngProgress() const;
  // The held boxes that are rare, epic or legendary.
  int AllBuyableBoxesCount() const;
  int GetPlayerBoxCountByType(BoxType type) const;
  int GetPlayerBoxCountByName(const std::string& name) const;

  std::optional<BoxBase> GetBase(BoxType type) const;
  std::optional<BoxBase> GetBase(const std::string& name) const;

  // Draws the contents of a new box, which is not yet the player's. Null, with a log line, without a
  // definition; `AddBox` and `Open` ignore a null box.
  std::shared_ptr<ItemBox> CreateBox(const std::optional<BoxBase>& param, const std::string& name,
                                     ReceiveType receiveType, bool isLock) const;
  std::shared_ptr<ItemBox> CreateBox(BoxType type, const std::string& name, ReceiveType receiveType,
                                     bool isLock) const;
  std::shared_ptr<ItemBox> CreateBox(const std::string& name, ReceiveType receiveType, bool isLock) const;

  // Does not save. False when the box was dropped, as a slot box is while every slot is taken.
  bool AddBox(const std::shared_ptr<ItemBox>& box, const std::string& from);
  // Adds a locked box of the definition `name` whether or not a slot is free, and saves.
  void AddNewBox(BoxType type, const std::string& name);

  // `onStart` runs once the unlock is saved. After `onError` the box is locked as before.
  void StartOpenProgress(const std::shared_ptr<ItemBox>& box, Callback onStart, Callback onError);
  void ResumeOpenProgress(const std::shared_ptr<ItemBox>& box);

  // Grants the contents and saves. However the save ends, `onOpen` and the unboxing page follow once.
  void Open(std::shared_ptr<ItemBox> box, Callback onOpen = {});
  // These open the first such box that the player holds, if any.
  void Open(BoxType type);
  void Open(const std::string& name);

  int minSlotSize = 4;  // The number of slots.
  std::string boxReadyNotificationTitleEn = "Your Box is ready!";
  std::string boxReadyNotificationTitleFa = "جعبه جایزه شما آمادست!";
  std::string boxReadyNotificationMsgEn = "Your Box is ready for geting open!";
  std::string boxReadyNotificationMsgFa = "جعبه جایزه آماده باز شدن است";
  bool unboxingInProgress = false;
};

}  // namespace lumen
