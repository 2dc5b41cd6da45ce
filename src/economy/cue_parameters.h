#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_kinds.h"
#include "fixedpoint/math/fp.h"
#include "platform/core/json_fwd.h"
#include "ui/ui_state.h"

namespace lumen {

class Texture;

// One upgrade level of a cue. Also `Cue::Parameters::Level`.
struct CueLevel {
  static CueLevel FromJson(std::string_view json);
  Json ToJson() const;

  // The experience for reaching this level.
  float Xp() const { return static_cast<float>(upgradeNeed); }

  std::string name{};
  std::string type{};
  int upgradeNeed = 0;  // Pieces that complete the level.
  int upgradeHave = 0;
  int force = 0;
  int aim = 0;
  int spin = 0;
  int time = 0;
  int upgradePrize = 0;  // The price of the next level.
  int chargePrice = 0;
  CurrencyType upgradePrizeType = CurrencyType::coin;
  CurrencyType chargePrizeType = CurrencyType::coin;
};

// A cue of the catalogue, of the player or of the opponent; also `Cue::Parameters`. Always held by shared
// pointer: the selected cue is the same object as its entry among the owned ones. Copy a catalogue cue before
// changing it.
struct CueParameters : std::enable_shared_from_this<CueParameters> {
  using Level = CueLevel;

  // Throws for a text that is no JSON object; missing keys keep their defaults.
  static std::shared_ptr<CueParameters> FromJson(std::string_view json);
  Json ToJson() const;
  Json ToJsonShort() const;
  // Leaves the textures and `isRechargePopupShown` behind.
  std::shared_ptr<CueParameters> Copy() const;

  bool operator==(const CueParameters& other) const { return name == other.name; }

  // A default level where there is no such level.
  const Level& CurrentUpgradeLevel() const;
  const Level& NextUpgradeLevel() const;
  bool IsFullyUpgraded() const;
  float UpgradeProgress() const;
  bool IsUpgradeAvailable() const;
  bool IsLock() const { return lockRemoved < lockCount; }
  float LockProgress() const;

  float ChargeFactor() const;
  int chargePrice() const { return CurrentUpgradeLevel().chargePrice; }
  CurrencyType ChargePriceType() const { return CurrentUpgradeLevel().chargePrizeType; }
  CurrencyType UpgradePriceType() const { return CurrentUpgradeLevel().upgradePrizeType; }
  bool IsLowCharge() const;

  // The most force that any cue gives.
  static constexpr int kMaxForce = 20;
  // What the cue gives a shot. With its charge used up, these are the catalogue's base values.
  Keelson::FP Force() const;
  Keelson::FP Aim() const;
  Keelson::FP Spin() const;
  Keelson::FP Time() const;

  // Takes every field of `source` but `version` and `enableEffects`.
  void Update(const CueParameters& source);
  void ReductCharge(int count, bool isMine);
  void Recharge();
  // Adds granted pieces, saves, and reports them to the history.
  void AddUpgradePices(int count, const std::string& from);
  void Unlock(int count);
  void IncreaseUpgradePices(int count);
  // The caller has paid the level's price.
  void Upgrade();
  void IncreaseWin() { ++wins; }

  std::string name;
  std::string id;
  std::string icon;  // Also names the built-in model texture.
  std::optional<std::string> iconLink;
  int level = 0;  // Boxes pick cues by ranges of this.
  std::string logoIcon;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Texture> downloadedTexture;
  CueCollection collectionType = CueCollection::none;
  CueType type = CueType::none;
  BoxType boxType = BoxType::none;
  std::string boxName;
  CurrencyType priceType = CurrencyType::none;
  bool isOpen = false;  // Owned and unlocked.
  bool isFreeCharge = false;
  bool isVip = false;
  bool showDetails = false;
  bool isNew = false;
  bool isHidden = false;
  int price = 0;
  int wins = 0;
  int maxCharge = 50;  // 0 for a cue without charge.
  int currentCharge = 50;
  bool autoCharge = true;
  std::string unlockNotice;
  int coinBack = 0;    // Percent.
  int exteraXp = 0;    // Percent.
  int exteraTime = 0;  // Seconds.
  std::vector<Level> upgradeLevels;
  int currentUpgradeLevel = 0;
  int extraUpgradeCount = 0;
  bool enableEffects = true;
  std::string target;  // Not empty when pieces are won by playing.
  std::string details;
  std::string eventExclisive;
  Shortcut shortcut = Shortcut::none;
  int lockCount = 0;  // Pieces that open the case.
  int lockRemoved = 0;
  bool isRechargePopupShown = false;
  std::string version;  // The oldest game version that may show the cue.
};

// The pictures of a locked cue's case. Piece i is drawn while i >= the cue's `lockRemoved`.
struct CueCase {
  static constexpr std::size_t kPieceCount = 4;

  CueCollection collection = CueCollection::none;
  CueType type = CueType::none;
  std::vector<std::string> cases = std::vector<std::string>(kPieceCount);
  std::string caseBg{};

  static const FieldTable<CueCase>& Fields();
};

// A named list of cues.
struct CuePack {
  using Type = CueCollection;

  static CuePack FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<CuePack>& Fields();

  // Without a cue of exactly that name, gives false and a new default cue.
  bool Find(std::string_view cueName, std::shared_ptr<CueParameters>& cue) const;

  std::optional<std::string> name{};
  Type type = Type::none;
  std::vector<std::shared_ptr<CueParameters>> cues{};
};

DECLARE_JSON_CODEC(CueLevel);
DECLARE_JSON_CODEC(CueParameters);

}  // namespace lumen
