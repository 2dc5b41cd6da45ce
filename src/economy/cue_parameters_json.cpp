/*
 * Moves cues, their upgrade levels, cue cases and cue packs to and from JSON through static tables
 * that pair a key with a member. The codecs add what a plain table does not do: a level's charge
 * price goes out as text, and a cue's level index is forced into range after reading. A pack drops
 * its null cues once parsed, which its search by name relies on. Copying a cue goes through the
 * same JSON, so the tables also decide what a copy keeps.
 */
#include <algorithm>

#include "economy/cue_parameters.h"
#include "platform/core/record.h"

namespace lumen {
namespace {

const FieldTable<CueLevel>& LevelFields() {
  static const FieldTable<CueLevel> fields{
      {"name", &CueLevel::name},
      {"type", &CueLevel::type},
      {"upgradeNeed", &CueLevel::upgradeNeed},
      {"upgradeHave", &CueLevel::upgradeHave},
      {"force", &CueLevel::force},
      {"aim", &CueLevel::aim},
      {"spin", &CueLevel::spin},
      {"time", &CueLevel::time},
      {"upgradePrize", &CueLevel::upgradePrize},
      {"chargePrice", &CueLevel::chargePrice},
      {"upgradePrizeType", &CueLevel::upgradePrizeType},
      {"chargePrizeType", &CueLevel::chargePrizeType},
  };
  return fields;
}

// A key need not match its member's spelling: "chargePriceType" fills ChargePriceType. A member
// without a row here is neither read nor written, so Copy loses it too.
const FieldTable<CueParameters>& CueFields() {
  static const FieldTable<CueParameters> fields{
      {"id", &CueParameters::id},
      {"name", &CueParameters::name},
      {"icon", &CueParameters::icon},
      {"logoIcon", &CueParameters::logoIcon},
      {"iconLink", &CueParameters::iconLink},
      {"level", &CueParameters::level},
      {"type", &CueParameters::type},
      {"collectionType", &CueParameters::collectionType},
      {"wins", &CueParameters::wins},
      {"boxType", &CueParameters::boxType},
      {"boxName", &CueParameters::boxName},
      {"maxCharge", &CueParameters::maxCharge},
      {"currentCharge", &CueParameters::currentCharge},
      {"chargePrice", &CueParameters::chargePrice},
      {"autoCharge", &CueParameters::autoCharge},
      {"chargePriceType", &CueParameters::ChargePriceType},
      {"priceType", &CueParameters::priceType},
      {"price", &CueParameters::price},
      {"isOpen", &CueParameters::isOpen},
      {"isHidden", &CueParameters::isHidden},
      {"unlockNotice", &CueParameters::unlockNotice},
      {"isFreeCharge", &CueParameters::isFreeCharge},
      {"coinBack", &CueParameters::coinBack},
      {"exteraXp", &CueParameters::exteraXp},
      {"exteraTime", &CueParameters::exteraTime},
      {"upgradeLevels", &CueParameters::upgradeLevels},
      {"currentUpgradeLevel", &CueParameters::currentUpgradeLevel},
      {"isNew", &CueParameters::isNew},
      {"isVip", &CueParameters::isVip},
      {"lockCount", &CueParameters::lockCount},
      {"lockRemoved", &CueParameters::lockRemoved},
      {"showDetails", &CueParameters::showDetails},
      {"target", &CueParameters::target},
      {"eventExclisive", &CueParameters::eventExclisive},
      {"details", &CueParameters::details},
      {"extraUpgradeCount", &CueParameters::extraUpgradeCount},
      {"shortcut", &CueParameters::shortcut},
      {"version", &CueParameters::version},
      {"enableEffects", &CueParameters::enableEffects},
  };
  return fields;
}

// Leaves out upgradeLevels but keeps currentUpgradeLevel. Reading the short form into a cue
// without levels therefore sets that index to 0.
const FieldTable<CueParameters>& ShortCueFields() {
  static const FieldTable<CueParameters> fields{
      {"id", &CueParameters::id},
      {"name", &CueParameters::name},
      {"icon", &CueParameters::icon},
      {"logoIcon", &CueParameters::logoIcon},
      {"iconLink", &CueParameters::iconLink},
      {"level", &CueParameters::level},
      {"type", &CueParameters::type},
      {"boxType", &CueParameters::boxType},
      {"boxName", &CueParameters::boxName},
      {"collectionType", &CueParameters::collectionType},
      {"priceType", &CueParameters::priceType},
      {"price", &CueParameters::price},
      {"coinBack", &CueParameters::coinBack},
      {"exteraXp", &CueParameters::exteraXp},
      {"target", &CueParameters::target},
      {"eventExclisive", &CueParameters::eventExclisive},
      {"exteraTime", &CueParameters::exteraTime},
      {"details", &CueParameters::details},
      {"currentUpgradeLevel", &CueParameters::currentUpgradeLevel},
      {"shortcut", &CueParameters::shortcut},
      {"version", &CueParameters::version},
      {"enableEffects", &CueParameters::enableEffects},
  };
  return fields;
}

}  // namespace

void JsonCodec<CueLevel>::Read(const Json& json, CueLevel& level) { LevelFields().Read(json, level); }

Json JsonCodec<CueLevel>::Write(const CueLevel& level, EnumStyle style) {
  Json json = LevelFields().Write(level, style);
  // Replaces the value that the table has just written, so 250 goes out as "250". The key must
  // stay the same as in LevelFields, or the JSON would hold both forms.
  json["chargePrice"] = std::to_string(level.chargePrice);
  return json;
}

CueLevel CueLevel::FromJson(std::string_view json) { return ParseRecord<CueLevel>(json); }

Json CueLevel::ToJson() const { return WriteJson(*this); }

void JsonCodec<CueParameters>::Read(const Json& json, CueParameters& cue) {
  CueFields().Read(json, cue);
  // The index may come from another player.
  const int lastLevel = std::max(0, static_cast<int>(cue.upgradeLevels.size()) - 1);
  // Needs upgradeLevels already filled by the table. With three levels the last index is 2, so 7
  // becomes 2 and -1 becomes 0. Without levels the max above keeps the upper bound at 0, since
  // clamp must not get one below its lower bound.
  cue.currentUpgradeLevel = std::clamp(cue.currentUpgradeLevel, 0, lastLevel);
}

Json JsonCodec<CueParameters>::Write(const CueParameters& cue, EnumStyle style) {
  return CueFields().Write(cue, style);
}

std::shared_ptr<CueParameters> CueParameters::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<CueParameters>>(json);
}

Json CueParameters::ToJson() const { return WriteJson(*this); }

Json CueParameters::ToJsonShort() const { return ShortCueFields().Write(*this, EnumStyle::names); }

// The copy is built anew from JSON, and its level index is clamped again on the way.
std::shared_ptr<CueParameters> CueParameters::Copy() const {
  return ReadJson<std::shared_ptr<CueParameters>>(ToJson());
}

const CueLevel& CueParameters::CurrentUpgradeLevel() const {
  static const Level kNoLevel;
  // A negative index turns into a huge unsigned number, so the one comparison below rejects it as
  // well as an index past the end or an empty list. The fallback is static because a reference to
  // it is returned.
  const auto index = static_cast<std::size_t>(currentUpgradeLevel);
  return index < upgradeLevels.size() ? upgradeLevels[index] : kNoLevel;
}

const FieldTable<CueCase>& CueCase::Fields() {
  static const FieldTable<CueCase> fields{
      {"collection", &CueCase::collection},
      {"type", &CueCase::type},
      {"cases", &CueCase::cases},
      {"caseBg", &CueCase::caseBg},
  };
  return fields;
}

const FieldTable<CuePack>& CuePack::Fields() {
  static const FieldTable<CuePack> fields{
      {"name", &CuePack::name},
      {"type", &CuePack::type},
      {"cues", &CuePack::cues},
  };
  return fields;
}

CuePack CuePack::FromJson(std::string_view json) {
  auto pack = ParseRecord<CuePack>(json);
  // Find reads the name through each pointer, so a null left here would be dereferenced there.
  std::erase(pack.cues, nullptr);
  return pack;
}

Json CuePack::ToJson() const { return WriteJson(*this); }

bool CuePack::Find(std::string_view cueName, std::shared_ptr<CueParameters>& cue) const {
  // Takes the first match when names repeat. A found cue is shared with the pack, so changes to it
  // show there; a miss hands out a fresh default cue instead of null, and only the result tells
  // the two apart.
  const auto found = std::ranges::find(cues, cueName, &CueParameters::name);
  cue = found != cues.end() ? *found : std::make_shared<CueParameters>();
  return found != cues.end();
}

}  // namespace lumen
