#pragma once

// The game's look, and the builders that screens are made of. They all read alike:
//
//   Builder(parent, "ObjectName", place, what it shows, how it looks, what a tap does)
//
// and return the component that game code talks to, or a small struct of such parts. Either can be the next
// call's parent. Places are in platform/widgets/place.h; later siblings are drawn over earlier ones.
//
//   auto page = theme::Page(root, "Settings", {.en = "Settings", .fa = "تنظیمات"});
//   Box& card = theme::Card(page, "Sound", Top(0, 160, 560, 88));
//   theme::Caption(card, "Name", Left(24, 0, 320, 32), {.en = "Music", .fa = "موسیقی"},
//   theme::kHeading.Left()); settings.musicTween = theme::Switch(card, "Music", Right(24, 0, 80, 44),
//   theme::Call(settings, &UISettings::Music));
//
// Keep targets at least 44 high, text at least 16, and margins in steps of 8.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/widgets/box.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
class UIRangeSelector;
class UISelectionList;
class UITab;
class UITweenProgress;
}  // namespace lumen

namespace lumen::theme {

// ---- Colours and sizes ----

inline constexpr Color kTextColor = Color::Rgb(0xF3F6FB);
inline constexpr Color kQuietColor = Color::Rgb(0x9DB0CC);
inline constexpr Color kGoldColor = Color::Rgb(0xFFD970);
inline constexpr Color kGoColor = Color::Rgb(0x43D68B);
inline constexpr Color kWarningColor = Color::Rgb(0xFF8A5C);
inline constexpr Color kLineColor = Color::Rgb(0x3A5580);
inline constexpr Color kWellColor = Color::Rgb(0x0A111D);
inline constexpr Color kShadeColor = Color::Rgb(0x070D18, 0.72f);

// A gradient and the colour of text on it. Each is also known to sprites by three names, for code that swaps
// them: "button_go", "card_go" and "bar_go" for kGo. Further sprite names are "well", "row" and "row_lit";
// "tab" and "tab_active"; and "btn" and "btn2", an option that is not chosen and one that is.
struct Skin {
  const char* name;
  Color top;
  Color bottom;
  Color text = Color::kWhite;
};

inline constexpr Skin kPanel{"panel", Color::Rgb(0x22385A), Color::Rgb(0x16263F), kTextColor};
inline constexpr Skin kQuiet{"quiet", Color::Rgb(0x3A5580), Color::Rgb(0x283F63), kTextColor};
inline constexpr Skin kGo{"go", Color::Rgb(0x43D68B), Color::Rgb(0x169A58)};
inline constexpr Skin kGold{"gold", Color::Rgb(0xFFD970), Color::Rgb(0xE9A321), Color::Rgb(0x4A2C04)};
inline constexpr Skin kWarning{"warning", Color::Rgb(0xFF8A5C), Color::Rgb(0xD23F36)};
inline constexpr Skin kSky{"sky", Color::Rgb(0x4DA3FF), Color::Rgb(0x1F5FCF)};
inline constexpr Skin kPlum{"plum", Color::Rgb(0xA56BF0), Color::Rgb(0x5F32B8)};
inline constexpr Skin kTeal{"teal", Color::Rgb(0x23C2AA), Color::Rgb(0x0B6F6A)};
inline constexpr Skin kDisabled{"disabled", Color::Rgb(0x2A3B58), Color::Rgb(0x2A3B58), kQuietColor};
// Takes any colour as its tint.
inline constexpr Skin kPlain{"plain", Color::kWhite, Color::Rgb(0xC8C8C8), kWellColor};

inline constexpr float kCardRadius = 18;
inline constexpr float kButtonRadius = 14;
inline constexpr float kButtonHeight = 56;
// The lobby's header and footer lie over these strips of a page.
inline constexpr float kHeaderHeight = 88;
inline constexpr float kFooterHeight = 104;
inline constexpr float kMoveSeconds = 0.2f;
inline constexpr int kPopupDepth = 101;
// The scene layer of all widgets; cameras must not see it.
inline constexpr int kInterfaceLayer = 5;

// ---- Arguments ----

// A fixed text, with its Persian unshaped. Without `fa` it is the same in both languages.
struct Text {
  std::string en{};
  std::string fa{};
};

// Centred and shrinking to fit, unless changed: kBody.Left().Wrapped().Colored(kGoldColor).
struct TextStyle {
  LabelFormat format;
  Color color = kTextColor;

  TextStyle Left() const;
  // Left even for Persian, where the look sets the text beside art or across from a value.
  TextStyle FixedLeft() const;
  TextStyle Right() const;
  TextStyle FromTop() const;
  TextStyle Wrapped() const;
  // The label takes its text's width, or its wrapped height: for members of a Row or a Column.
  TextStyle GrowingWide() const;
  TextStyle GrowingTall() const;
  TextStyle Sized(float fontSize) const;
  TextStyle Colored(Color newColor) const;
};

inline constexpr TextStyle kHero{{44, FontWeight::black}};
inline constexpr TextStyle kTitle{{30, FontWeight::black}};
inline constexpr TextStyle kHeading{{22, FontWeight::bold}};
inline constexpr TextStyle kBody{{20, FontWeight::regular}};
inline constexpr TextStyle kNote{{18, FontWeight::regular}, kQuietColor};
inline constexpr TextStyle kSmall{{16, FontWeight::bold}};
inline constexpr TextStyle kMoney{{26, FontWeight::black}, kGoldColor};

// An object, a component or a builder's result, as the place to build in.
class Parent {
 public:
  Parent(SceneObject& object) : object_(object) {}
  Parent(const Component& component) : object_(component.object()) {}
  template <class T>
  Parent(const Ref<T>& ref) : Parent(*ref) {}

  SceneObject& object() const { return object_; }

 private:
  SceneObject& object_;
};

using Action = std::function<void()>;

// Binds a control to an operation, for as long as the component lives: Call(shop, &UIShop::Open, "coin").
template <class T, class Method, class... Args>
Action Call(T& component, Method method, Args... args) {
  return WhileAlive(&component, [&component, method, args...] { (component.*method)(args...); });
}

// ---- Structure ----

// The top of a widget tree. Trees and cameras are drawn by their depth.
WidgetRoot& Root(const std::string& name, float depth = 10);
// An invisible rectangle to group and place things in.
Widget& Frame(Parent parent, const std::string& name, const Place& place = Fill());
// A frame over the whole parent whose content is drawn above all that has a lower depth.
Panel& Layer(Parent parent, const std::string& name, int depth);
// The night backdrop, over the whole screen. It takes all input.
Sprite& Night(Parent parent);
// Takes all input on the whole screen. Color::kClear does not dim.
Box& Blocker(Parent parent, const std::string& name, Action onTap = nullptr, Color shade = kShadeColor);

struct PageParts {
  SceneObject& root;  // as large as the screen; anchor to it what must keep to the screen's edges
  Widget& stage;      // 1280 x 720 in the middle, and the page's meaning as a parent
  operator Parent() const { return stage; }
};
// Starts hidden. A title takes the stage from y 96 to 144.
PageParts Page(Parent parent, const std::string& name, const Text& title = {});

// Members stand side by side, or one under another, and close up when one is hidden or grows. Give them
// Center(w, h). `alignment` is 0 for left or top, 0.5 for the middle, 1 for right or bottom.
Grid& Row(Parent parent, const std::string& name, const Place& place, float spacing = 16,
          float alignment = 0.5f);
Grid& Column(Parent parent, const std::string& name, const Place& place, float spacing = 8,
             float alignment = 0);

struct ListParts {
  ScrollView& scroll;
  Grid& grid;
  operator Parent() const { return grid; }
};
// A scrolling list. Give rows Across(h), and cards of a horizontal or wrapped list Center(w, h).
ListParts List(Parent parent, const std::string& name, const Place& place,
               Grid::Arrangement arrangement = Grid::Arrangement::vertical, float spacing = 8);

// ---- Surfaces ----

Box& Card(Parent parent, const std::string& name, const Place& place, const Skin& skin = kPanel);
// The coloured band across the top of a card.
Box& CardHeader(Parent card, const std::string& name, float height, const Skin& skin);
// A dark inset with a thin outline.
Box& Well(Parent parent, const std::string& name, const Place& place, float radius = kButtonRadius);
// One flat colour: a shade, a strip, a rule, a dot.
Box& Patch(Parent parent, const std::string& name, const Place& place, Color color, float radius = 0);
// The background of a list's row; "row_lit" is its sprite for the player's own or the chosen one.
Sprite& ListRow(Parent parent, const std::string& name, const Place& place = Across(72));

// ---- Text and pictures ----

// A fixed text that follows the language by itself.
Widget& Caption(Parent parent, const std::string& name, const Place& place, const Text& text,
                const TextStyle& style = kBody);
// A label that code fills, in either language; Persian is shaped as it arrives.
Label& Value(Parent parent, const std::string& name, const Place& place, const TextStyle& style = kBody,
             const std::string& text = "");
// The shaper keeps spaces and punctuation beside numbers and Latin words in left-to-right order. This swaps
// them beforehand, so that they end up on the right side. Every Text gets it; use it on Persian that a scene
// hands to code.
std::string Persian(const std::string& text);

// Art by name, fitted into the place. The white icons of assets/art/ui take any tint.
Sprite& Icon(Parent parent, const std::string& name, const Place& place, const std::string& sprite = "",
             Color tint = Color::kWhite);
// Shows a downloaded texture.
Picture& Photo(Parent parent, const std::string& name, const Place& place);
// Turns for as long as it shows.
Sprite& Spinner(Parent parent, const std::string& name, const Place& place);

struct PortraitParts {
  Widget& root;
  Sprite& icon;
  Picture& photo;
  Box& frame;  // white, tinted by its colour
  operator Parent() const { return root; }
};
// A player's avatar: a piece of art, or a download over it.
PortraitParts Portrait(Parent parent, const std::string& name, const Place& place);

// A number with a picture. Hide `root` to hide both.
struct FigureParts {
  SceneObject& root;
  Sprite& icon;
  Label& value;
  operator Parent() const { return root; }
};
// The red dot with a count, on the parent's top right corner.
FigureParts Badge(Parent parent, const std::string& name = "Badge");
// The gold hexagon with a level in it.
FigureParts LevelBadge(Parent parent, const std::string& name, const Place& place);
// A currency's icon and an amount, which stay together; aligned as the style is.
FigureParts Price(Parent parent, const std::string& name, const Place& place,
                  const std::string& icon = "coin", const TextStyle& style = kHeading);
// A balance, 44 high. With an action it has a plus, and the whole pill takes the tap.
FigureParts MoneyPill(Parent parent, const std::string& name, const Place& place, const std::string& icon,
                      Action onTap = nullptr);

// ---- Controls ----

// Makes any widget a button.
Button& Tappable(Widget& widget, Action onTap = nullptr);
// Code may replace the caption. With an empty text, Caption() is one label for code to fill.
Button& TextButton(Parent parent, const std::string& name, const Place& place, const Text& text,
                   const Skin& skin = kGo, Action onTap = nullptr);
Button& IconButton(Parent parent, const std::string& name, const Place& place, const std::string& icon,
                   Action onTap = nullptr, const Skin& skin = kPanel);
// A card to tap, with a title and a line under it at its top left; add the art to it.
Button& Tile(Parent parent, const std::string& name, const Place& place, const Text& title, const Text& line,
             const Skin& skin, Action onTap = nullptr);
// Each tab's object is named like the tab.
UITab& Tabs(Parent parent, const std::string& name, const Place& place, float tabWidth = 176);
// A tab's name is for the code; this gives its button a title that follows the language.
void TitleTab(Button& tab, const Text& title);

// The fill is a sprite.
ProgressBar& Bar(Parent parent, const std::string& name, const Place& place, const Skin& skin = kSky);
// A bar, at least 24 high, with its "current/max" label.
UITweenProgress& CountingBar(Parent parent, const std::string& name, const Place& place,
                             const Skin& skin = kSky);
// The rest of the controls want a place 44 to 56 high.
Slider& SliderBar(Parent parent, const std::string& name, const Place& place, const Skin& skin = kSky);
// Its handles are "From" and "To", with the two labels above them.
UIRangeSelector& RangeSlider(Parent parent, const std::string& name, const Place& place);
// A switch, 80 wide, for code that keeps the value itself and plays the tween: forward is on.
PlayTween& Switch(Parent parent, const std::string& name, const Place& place, Action onTap);
// A switch that keeps its own value.
Toggle& ToggleSwitch(Parent parent, const std::string& name, const Place& place);
TextInput& InputField(Parent parent, const std::string& name, const Place& place,
                      const Text& placeholder = {}, int characterLimit = 0);
// Starts on its first item. Each row's object is named like its item.
PopupList& DropDown(Parent parent, const std::string& name, const Place& place,
                    std::vector<std::string> items = {});
// One choice between the arrows "Prev" and "Next".
UISelectionList& Stepper(Parent parent, const std::string& name, const Place& place);

// ---- Popups ----

struct PopupParts {
  SceneObject& root;
  Panel& panel;
  Box& blocker;
  Box& card;  // the popup's meaning as a parent
  PlayTween& tween;
  operator Parent() const { return card; }
};
// Starts hidden. It opens when `root` is activated or `tween` plays forward; playing in reverse closes it and
// then deactivates `root`. A title takes the card's top 80.
PopupParts Popup(Parent parent, const std::string& name, const Text& title, Vector2 size = {640, 360});
Action Open(const PopupParts& popup);
Action Close(const PopupParts& popup);
// The cross, named "Close", in a card's top right corner.
Button& CloseButton(Parent card, Action onTap);

struct Choice {
  Text text;
  Skin skin;
  Action onTap = nullptr;
  std::string name{};  // the English text when empty
};
// Buttons centred along the bottom 104 of a card; they close up when one is hidden. In Persian the first
// choice stands on the right.
std::vector<Ref<Button>> ButtonRow(Parent card, const std::vector<Choice>& choices);

// ---- Motion ----
// The first three add to the widget's one PlayTween, so they combine, and leave it at its start.

// Forward fades the widget in from nothing.
PlayTween& FadeIn(Widget& widget, float seconds = kMoveSeconds);
// Forward fades it in while it swells to its size.
PlayTween& PopIn(Widget& widget, float seconds = kMoveSeconds);
// Moves it between two offsets from its place, with y down: Slide(header, {0, 0}, {0, -120}) leaves upwards.
PlayTween& Slide(Widget& widget, Vector2 from, Vector2 to, float seconds = kMoveSeconds);
// Fades down and up again, from now on.
TweenAlpha& Pulse(Widget& widget, float lowestAlpha = 0.35f, float seconds = 0.6f);

}  // namespace lumen::theme
