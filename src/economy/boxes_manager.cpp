#include "economy/boxes_manager.h"

#include <algorithm>

#include "config/config.h"
#include "economy/item_box.h"
#include "economy/shop.h"
#include "platform/core/random.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_boxes.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr int kIdBound = 1000000;
constexpr float kHighestCueLevel = 99999;

using BoxPtr = std::shared_ptr<ItemBox>;

bool TakesSlot(const BoxPtr& box) {
  return box->type == BoxType::bronze || box->type == BoxType::pro || box->type == BoxType::elite;
}

int CountBoxes(const std::function<bool(const BoxPtr&)>& counts) {
  return static_cast<int>(std::ranges::count_if(SignedInProfile().data.boxes, counts));
}

BoxPtr FirstBox(const std::function<bool(const BoxPtr&)>& fits) {
  const auto found = std::ranges::find_if(SignedInProfile().data.boxes, fits);
  return found == SignedInProfile().data.boxes.end() ? nullptr : *found;
}

ShopItem Content(Itemtype type, int count, const std::string& icon) {
  return {.name = "box", .id = "box", .icon = icon, .type = type, .count = count};
}

ShopItem Pieces(const CueParameters& cue, int count) {
  ShopItem pieces = Content(Itemtype::upgrade, count, cue.logoIcon);
  pieces.cue = cue.name;
  return pieces;
}

std::vector<ShopItem> NamedPieces(const ItemChance& rule, int count) {
  std::vector<ShopItem> items;
  for (const std::string& name : rule.targetCues) {
    for (const auto& cue : GameManager::Config().cues) {
      if (cue->name == name) items.push_back(Pieces(*cue, count));
    }
  }
  return items;
}

Config::CueList Candidates(const ItemChance& rule) {
  const Config& config = GameManager::Config();
  if (rule.targetCueCollection == CueCollection::none) return config.cues;

  const Vector2 levels{rule.level.x, rule.level.y == 0 ? kHighestCueLevel : rule.level.y};
  Config::CueList cues = config.GetCueList(rule.targetCueCollection, levels);
  if (rule.targetCueType != CueType::none) {
    std::erase_if(cues, [&](const auto& cue) { return cue->type != rule.targetCueType; });
  }
  return cues;
}

std::vector<ShopItem> RandomPieces(const ItemChance& rule, int count) {
  const Config::CueList cues = Candidates(rule);
  Log::Info("pack count: {}", cues.size());
  if (cues.empty()) {
    Log::Info("Item box selection cues is empty!");
    return {};
  }

  std::vector<ShopItem> items;
  for (int piece = 0; piece < count; ++piece) {
    const CueParameters& cue = *cues[Random::Range(0, static_cast<int>(cues.size()))];
    Log::Info(cue.name);
    const auto same = std::ranges::find_if(items, [&](const ShopItem& item) { return item.cue == cue.name; });
    if (same == items.end()) {
      items.push_back(Pieces(cue, 1));
    } else {
      ++same->count;
    }
  }
  return items;
}

std::vector<ShopItem> Roll(const ItemChance& rule) {
  if (Random::Range(0, 100) > rule.chance) return {};
  const int count = Random::Range(rule.min, rule.max);
  if (count < 1) return {};

  const Config& config = GameManager::Config();
  switch (rule.type) {
    case Itemtype::coin:
      return {Content(rule.type, count, config.coinIcon)};
    case Itemtype::cash:
      return {Content(rule.type, count, config.cashIcon)};
    case Itemtype::spin:
      return {Content(rule.type, count, config.spinIcon)};
    case Itemtype::scratch:
      return {Content(rule.type, count, config.scratchIcon)};
    case Itemtype::upgrade:
      return rule.targetCues.empty() ? RandomPieces(rule, count) : NamedPieces(rule, count);
    default:
      return {};
  }
}

// The box owns its timer, so the timer must not own the box.
std::function<void()> WhileHeld(const BoxPtr& box, void (ItemBox::*method)()) {
  return [weak = std::weak_ptr(box), method] {
    if (const auto held = weak.lock()) ((*held).*method)();
  };
}

void BindTimer(const BoxPtr& box) {
  box->openTimer->onTick = WhileHeld(box, &ItemBox::Countdown);
  box->openTimer->onDone = WhileHeld(box, &ItemBox::Ready);
}

// The profile lists a running timer a second time, as another object after a login.
void CancelTimer(Timer& timer) {
  timer.Pause();
  timer.inProgress = false;
  std::erase_if(SignedInProfile().data.timers,
                [&](const auto& stored) { return *stored == timer && stored->id == timer.id; });
}

}  // namespace

void ItemBox::Countdown() {
  onProgress(static_cast<float>(openTimer->remain));
  if (openTimer->IsDone()) Ready();
}

void ItemBox::Ready() {
  Log::Info("Box is reasy");
  openTimer->inProgress = false;
  isLock = false;
  // A copy, since the listener may replace itself.
  if (const auto listener = onReady) listener();
}

void BoxesManager::Initial() {
  const Ref<UIBoxesSlots> bar = UIManager::instance->boxesSlots;
  Tell(bar, &UIBoxesSlots::Initial, minSlotSize);

  int slot = 0;
  for (const BoxPtr& box : std::vector(MyBoxes())) {
    if (!TakesSlot(box) || slot >= minSlotSize) continue;
    if (box->openTimer->inProgress) ResumeOpenProgress(box);
    if (bar) bar->slots.at(slot)->Init(box, 0, 0);
    ++slot;
  }
}

std::vector<BoxPtr>& BoxesManager::MyBoxes() const { return SignedInProfile().data.boxes; }

bool BoxesManager::HaveEmptySlot() const { return CountBoxes(TakesSlot) < minSlotSize; }

bool BoxesManager::anyBoxIsIngProgress() const {
  return CountBoxes([](const BoxPtr& box) { return box->openTimer->inProgress; }) > 0;
}

int BoxesManager::AllBuyableBoxesCount() const {
  return GetPlayerBoxCountByType(BoxType::rare) + GetPlayerBoxCountByType(BoxType::epic) +
         GetPlayerBoxCountByType(BoxType::legendary);
}

int BoxesManager::GetPlayerBoxCountByType(BoxType type) const {
  return CountBoxes([type](const BoxPtr& box) { return box->type == type; });
}

int BoxesManager::GetPlayerBoxCountByName(const std::string& name) const {
  return CountBoxes([&](const BoxPtr& box) { return box->name == name; });
}

std::optional<BoxBase> BoxesManager::GetBase(BoxType type) const {
  return GameManager::Config().GetBox(type);
}

std::optional<BoxBase> BoxesManager::GetBase(const std::string& name) const {
  return GameManager::Config().GetBox(name);
}

BoxPtr BoxesManager::CreateBox(const std::optional<BoxBase>& param, const std::string& name,
                               ReceiveType receiveType, bool isLock) const {
  if (!param) {
    Log::Warning("CreateBox: none params found with name: {}", name);
    return nullptr;
  }

  const auto box = std::make_shared<ItemBox>();
  box->name = name;
  box->id = Random::Range(1, kIdBound);
  box->type = param->type;
  box->receiveType = receiveType;
  box->openPrize = param->openPrize;
  box->prizeType = param->prizeType;
  box->isLock = isLock;
  box->openTimer->remain = param->timeToOpen;
  for (const ItemChance& rule : param->Items) std::ranges::copy(Roll(rule), std::back_inserter(box->items));
  return box;
}

BoxPtr BoxesManager::CreateBox(BoxType type, const std::string& name, ReceiveType receiveType,
                               bool isLock) const {
  return CreateBox(GetBase(type), name, receiveType, isLock);
}

BoxPtr BoxesManager::CreateBox(const std::string& name, ReceiveType receiveType, bool isLock) const {
  return CreateBox(GetBase(name), name, receiveType, isLock);
}

bool BoxesManager::AddBox(const BoxPtr& box, const std::string& from) {
  if (!box || (TakesSlot(box) && !HaveEmptySlot())) return false;
  MyBoxes().push_back(box);
  Profile::ReportHistory("add_box", 1, from);
  return true;
}

void BoxesManager::AddNewBox(BoxType /*type*/, const std::string& name) {
  const BoxPtr box = CreateBox(name, ReceiveType::offer, true);
  if (!box) return;
  MyBoxes().push_back(box);
  GameManager::instance->Save("bm: AddNewBox");
  UIManager::instance->AddBoxToSlots(box, false);
}

void BoxesManager::StartOpenProgress(const BoxPtr& box, Callback onStart, Callback onError) {
  BindTimer(box);
  const std::shared_ptr<Timer> timer = box->openTimer;
  const bool isFarsi = GameManager::instance->IsFarsi();
  timer->notifTitle = isFarsi ? boxReadyNotificationTitleFa : boxReadyNotificationTitleEn;
  timer->notifMsg = isFarsi ? boxReadyNotificationMsgFa : boxReadyNotificationMsgEn;

  const auto onFailed = [timer, onError] {
    CancelTimer(*timer);
    if (onError) onError();
  };
  timer->Start(box->name.value_or(""), timer->remain, true, {}, std::move(onStart), onFailed);
}

void BoxesManager::ResumeOpenProgress(const BoxPtr& box) {
  BindTimer(box);
  box->openTimer->Resume();
}

void BoxesManager::Open(BoxPtr box, Callback onOpen) {
  if (!box) return;
  unboxingInProgress = true;
  CancelTimer(*box->openTimer);
  box->Ready();
  if (const BoxPtr held = FirstBox([&](const BoxPtr& other) { return *other == *box; })) {
    std::erase(MyBoxes(), held);
  }
  ++SignedInProfile().data.boxOpened;
  Tell(UIManager::instance->uiBoxes, &UIBoxes::Init, GameManager::Config().boxBases, MyBoxes());

  for (const ShopItem& item : box->items) Shop::instance->Give(item, "open box: " + item.name.value_or(""));

  // The contents are the player's by now, and a later save will carry them.
  const Callback show = WhileAlive(this, [this, box, onOpen] {
    if (onOpen) onOpen();
    UIManager::instance->OpenBox(box, WhileAlive(this, [this] { unboxingInProgress = false; }));
  });
  GameManager::instance->Save("bm: open box", nullptr, show, show, show);
}

void BoxesManager::Open(BoxType type) {
  Open(FirstBox([type](const BoxPtr& box) { return box->type == type; }));
}

void BoxesManager::Open(const std::string& name) {
  Open(FirstBox([&](const BoxPtr& box) { return box->name == name; }));
}

}  // namespace lumen
