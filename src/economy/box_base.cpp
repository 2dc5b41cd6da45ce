#include "economy/box_base.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<ItemChance>& ItemChance::Fields() {
  static const FieldTable<ItemChance> fields{
      {"type", &ItemChance::type},
      {"targetCues", &ItemChance::targetCues},
      {"targetCueCollection", &ItemChance::targetCueCollection},
      {"targetCueType", &ItemChance::targetCueType},
      {"level", &ItemChance::level},
      {"min", &ItemChance::min},
      {"max", &ItemChance::max},
      {"chance", &ItemChance::chance},
  };
  return fields;
}

ItemChance ItemChance::FromJson(std::string_view json) { return ParseRecord<ItemChance>(json); }

Json ItemChance::ToJson() const { return WriteJson(*this); }

const FieldTable<BoxBase>& BoxBase::Fields() {
  static const FieldTable<BoxBase> fields{
      {"name", &BoxBase::name},
      {"type", &BoxBase::type},
      {"collection", &BoxBase::collection},
      {"buyable", &BoxBase::buyable},
      {"timeToOpen", &BoxBase::timeToOpen},
      {"openPrize", &BoxBase::openPrize},
      {"prizeType", &BoxBase::prizeType},
      {"freeCharge", &BoxBase::freeCharge},
      {"coinBack", &BoxBase::coinBack},
      {"extraXp", &BoxBase::extraXp},
      {"icon", &BoxBase::icon},
      {"topPart", &BoxBase::topPart},
      {"buttomPart", &BoxBase::buttomPart},
      {"insidePart", &BoxBase::insidePart},
      {"glowPart", &BoxBase::glowPart},
      {"chance", &BoxBase::chance},
      {"Items", &BoxBase::Items},
  };
  return fields;
}

BoxBase BoxBase::FromJson(std::string_view json) { return ParseRecord<BoxBase>(json); }

Json BoxBase::ToJson() const { return WriteJson(*this); }

const FieldTable<BoxOffer>& BoxOffer::Fields() {
  static const FieldTable<BoxOffer> fields{
      {"name", &BoxOffer::name},
      {"type", &BoxOffer::type},
      {"receiveCount", &BoxOffer::receiveCount},
      {"prizeType", &BoxOffer::prizeType},
      {"prize", &BoxOffer::prize},
  };
  return fields;
}

BoxOffer BoxOffer::FromJson(std::string_view json) { return ParseRecord<BoxOffer>(json); }

Json BoxOffer::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
