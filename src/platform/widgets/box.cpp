/*
 * Draws a tinted box over the filled part of its widget, and keeps the table of styles that other
 * code looks up by name.
 */
#include "platform/widgets/box.h"

#include <map>

namespace lumen {
namespace {

std::map<std::string, BoxStyle>& NamedStyles() {
  static std::map<std::string, BoxStyle> styles;
  return styles;
}

}  // namespace

void Box::Draw(Canvas& canvas) {
  const Rect rect = FilledPart(LocalRect());
  if (!rect.IsEmpty()) canvas.DrawBox(rect, Tinted(style, Tint()));
}

// Defining a name again overwrites the style in place, so pointers already handed out by Find see
// the new values.
void Box::Define(const std::string& name, const BoxStyle& style) { NamedStyles()[name] = style; }

const BoxStyle* Box::Find(const std::string& name) {
  const auto found = NamedStyles().find(name);
  return found == NamedStyles().end() ? nullptr : &found->second;
}

BoxStyle Box::Tinted(BoxStyle style, const Color& tint) {
  style.top = style.top * tint;
  style.bottom = style.bottom * tint;
  style.border = style.border * tint;
  return style;
}

}  // namespace lumen
