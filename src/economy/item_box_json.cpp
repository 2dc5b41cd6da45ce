/*
 * Converts a held box to and from JSON through one field table, with a repair of the timer after
 * reading.
 */
#include "economy/item_box.h"
#include "platform/core/record.h"

namespace lumen {
namespace {

const FieldTable<ItemBox>& BoxFields() {
  static const FieldTable<ItemBox> fields{
      {"name", &ItemBox::name},
      {"id", &ItemBox::id},
      {"type", &ItemBox::type},
      {"receiveType", &ItemBox::receiveType},
      {"prizeType", &ItemBox::prizeType},
      {"items", &ItemBox::items},
      {"openPrize", &ItemBox::openPrize},
      {"isLock", &ItemBox::isLock},
      {"openTimer", &ItemBox::openTimer},
      {"winChance", &ItemBox::winChance},
      {"description", &ItemBox::description},
      {"isOffer", &ItemBox::isOffer},
      {"color", &ItemBox::color},
  };
  return fields;
}

}  // namespace

void JsonCodec<ItemBox>::Read(const Json& json, ItemBox& box) {
  BoxFields().Read(json, box);
  // Code that uses a box after reading can then count on a timer. The check must follow the
  // table's read, which may replace the timer that the box was constructed with.
  if (!box.openTimer) box.openTimer = std::make_shared<Timer>();
}

Json JsonCodec<ItemBox>::Write(const ItemBox& box, EnumStyle style) { return BoxFields().Write(box, style); }

std::shared_ptr<ItemBox> ItemBox::FromJson(std::string_view json) {
  return ParseRecord<std::shared_ptr<ItemBox>>(json);
}

Json ItemBox::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
