#pragma once

#include "scenes/theme.h"
#include "ui/shop/cue_view.h"

namespace lumen {

class ItemCard;
class UICurrencyItem;
class UIOfferPrefab;

// What several of the shop's screens are made of.
namespace shop_parts {

inline constexpr Color kChargedColor = theme::kGoColor;
inline constexpr Color kDischargedColor = Color::kWhite;
inline constexpr Vector2 kPackSize{184, 268};

// The two labels of a fixed text, for a component that switches between them itself.
struct Twin {
  SceneObject& en;
  SceneObject& fa;
};
Twin TwinText(theme::Parent parent, const std::string& name, const Place& place, const theme::Text& text,
              const theme::TextStyle& style);

// A coloured line round the parent.
Box& Outline(theme::Parent parent, const std::string& name, Color color, float radius = theme::kCardRadius);

// A table of the four stats: their names and empty tracks. Each set of bars lies over the earlier ones.
Widget& StatTable(theme::Parent parent, const Place& place, float fontSize = 16);
CueStatBars AddStatBars(Widget& table, Color color);

// Gives the card its faces, side by side in `place`. Each is `faceSize`, about 150 x 200 or larger.
void AddItemFaces(ItemCard& card, const Place& place, Vector2 faceSize);
// An offer whose contents stand above its price, and a low one with the price at its right.
UIOfferPrefab& OfferCard(theme::Parent parent, const std::string& name, const Place& place, Vector2 faceSize);
UIOfferPrefab& OfferStrip(theme::Parent parent, const std::string& name);
// The plate that a price in real money stands on.
Box& PriceTag(theme::Parent parent, const Place& place);

UICurrencyItem& PackCard(SceneObject& parent);
// A sideways list that keeps few cards in the middle.
theme::ListParts Shelf(theme::Parent parent, const std::string& name, const Place& place);

}  // namespace shop_parts

}  // namespace lumen
