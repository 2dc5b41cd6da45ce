#pragma once

// What the club screen, the leaderboard and the social page are made of, beyond the theme.

#include "scenes/theme.h"
#include "social/rows.h"

namespace lumen {

inline constexpr float kRowHeight = 72;
inline constexpr Color kRowColor = Color::Rgb(0x2A446D);
inline constexpr Color kOwnRowColor = Color::Rgb(0x2F6FD0);

struct FullScreenParts {
  SceneObject& root;
  Widget& header;
  Widget& body;  // As wide as the lobby's pages, and as high as the screen allows.
};
// What a full screen's back arrow is called: a page is left by its "Back"; a screen that lies over a page,
// which the back key closes before anything else, by its "Close".
enum class LeftBy { back, close };
// A hidden page that covers the lobby's frame. Bind the back button, which the back key also presses.
FullScreenParts FullScreen(theme::Parent parent, const std::string& name, const theme::Text& title,
                           theme::Action onBack, LeftBy leftBy = LeftBy::close);

// A column of that width at the parent's left edge, and all that is right of it.
Place LeftColumn(float width);
Place RightOfColumn(float width, float top = 0, float bottom = 0);

struct TintedRowParts {
  Widget& root;
  Sprite& bg;  // Takes any colour.
  operator theme::Parent() const { return root; }
};
TintedRowParts TintedRow(theme::Parent parent, const std::string& name,
                         const Place& place = Across(kRowHeight));

// The gold, silver and bronze discs, in one place. Each carries its number, or a star.
std::vector<Ref<SceneObject>> PlaceMedals(theme::Parent parent, const Place& place, bool numbered);
Sprite& Medal(theme::Parent parent, const Place& place, int index, bool numbered);

// A well that shows a choice, and opens a picker when it is tapped.
Label& PickerField(theme::Parent parent, const std::string& name, const Place& place, theme::Action onTap);

template <class Row>
void Wire(RowPool<Row>& pool, const theme::ListParts& list, std::type_identity_t<Template<Row>> prefab) {
  pool.prefab = std::move(prefab);
  pool.grid = list.grid;
  pool.scroll = list.scroll;
}

}  // namespace lumen
