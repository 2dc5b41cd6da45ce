// The theme's structure, surfaces and motion. Text is in theme_text.cpp, controls in theme_controls.cpp.

#include "scenes/theme.h"

#include "scenes/theme_parts.h"
#include "ui/text/reading_direction.h"

namespace lumen::theme {
namespace {

// The one border width of cards, buttons and outlined flat boxes.
constexpr float kOutlineWidth = 1.5f;
constexpr float kPopupMargin = 24;
constexpr float kWidestChoice = 232;
constexpr float kChoiceSpacing = 16;

BoxStyle CardStyle(const Skin& skin) {
  return {.top = skin.top,
          .bottom = skin.bottom,
          .radius = kCardRadius,
          .borderWidth = kOutlineWidth,
          .border = Color::kWhite.WithAlpha(0.14f),
          .shadow = Color::kBlack.WithAlpha(0.45f),
          .shadowBlur = 20,
          .shadowOffset = {0, -8}};
}

BoxStyle ButtonStyle(const Skin& skin) {
  return {.top = skin.top,
          .bottom = skin.bottom,
          .radius = kButtonRadius,
          .borderWidth = kOutlineWidth,
          .border = Color::kWhite.WithAlpha(0.2f),
          .shadow = Color::kBlack.WithAlpha(0.35f),
          .shadowOffset = {0, -4}};
}

// A clear outline also gets a width of 0, so that no border is laid out for it. Any visible
// outline gets the common width.
BoxStyle FlatStyle(Color top, Color bottom, float radius, Color outline = Color::kClear) {
  return {top, bottom, radius, outline.a > 0 ? kOutlineWidth : 0, outline};
}

// Runs for every Root, and defines the same styles under the same names each time. A new Skin has
// to join the list below before its "button_", "card_" and "bar_" names can be used.
void DefineSprites() {
  for (const Skin& skin : {kPanel, kQuiet, kGo, kGold, kWarning, kSky, kPlum, kTeal, kDisabled, kPlain}) {
    Box::Define(SpriteName("button", skin), ButtonStyle(skin));
    Box::Define(SpriteName("card", skin), CardStyle(skin));
    Box::Define(SpriteName("bar", skin), FlatStyle(skin.top, skin.bottom, kRound));
  }
  const Color faint = Color::kWhite.WithAlpha(0.1f);
  Box::Define("well", FlatStyle(kWellColor, kWellColor, kButtonRadius, kLineColor));
  Box::Define("row", FlatStyle(Color::Rgb(0x284168), Color::Rgb(0x203554), kButtonRadius, faint));
  Box::Define("row_lit", FlatStyle(Color::Rgb(0x2F5CA3), Color::Rgb(0x244882), kButtonRadius, kSky.top));
  Box::Define("tab", FlatStyle(kPanel.top, kPanel.bottom, kButtonRadius, faint));
  Box::Define("tab_active", FlatStyle(kSky.top, kSky.bottom, kButtonRadius, faint));
  Box::Define("btn", ButtonStyle(kQuiet));
  Box::Define("btn2", ButtonStyle(kGo));
}

Box& StyledBox(Parent parent, const std::string& name, const Place& place, const BoxStyle& style) {
  Box& box = Put<Box>(parent, name, place);
  box.style = style;
  return box;
}

// Gives the widget its size, which is why callers place it at Center(0, 0). The HitArea is what
// catches the input, and it is returned for the caller to set up.
HitArea& CoverScreen(Widget& widget) {
  widget.coversScreen = true;
  widget.SetSize(Widgets::CanvasSize());
  return widget.object().Add<HitArea>();
}

// The grid goes on the frame's own object, so whatever is built with that frame as its parent
// becomes a member.
Grid& Stack(Widget& frame, Grid::Arrangement arrangement, float spacing, Vector2 alignment) {
  Grid& grid = frame.object().Add<Grid>();
  grid.arrangement = arrangement;
  grid.spacing = spacing;
  grid.alignment = alignment;
  return grid;
}

// Reuses the widget's player if it has one. This is how FadeIn, PopIn and Slide come to share one
// group that plays and reverses together.
PlayTween& PlayerOf(const Widget& widget) {
  PlayTween* player = widget.object().Get<PlayTween>();
  return player ? *player : widget.object().Add<PlayTween>();
}

// Joins a tween to the group, and puts the group at its start.
PlayTween& Enlist(PlayTween& player, Tween& tween, float seconds) {
  // Each tween keeps its own duration, so members of one group may end at different times.
  tween.duration = seconds;
  player.tweens.emplace_back(tween);
  // Needed after every addition: a tween that joins later must also put its widget at the start.
  player.Restart();
  return player;
}

// Only makes the tween. The caller has to Enlist it, which also sets its duration. Depth stays at
// 1, since the widget is flat.
TweenScale& Swell(Widget& widget, float from) {
  TweenScale& scale = widget.object().Add<TweenScale>();
  scale.from = {from, from, 1};
  scale.curve = curves::Overshoot;
  return scale;
}

}  // namespace

WidgetRoot& Root(const std::string& name, float depth) {
  // Comes before the tree, so that the named styles exist when the first widget asks for one.
  DefineSprites();
  SceneObject& object = Scene::Add(name);
  object.layer = kInterfaceLayer;
  WidgetRoot& root = object.Add<WidgetRoot>();
  root.depth = depth;
  return root;
}

Widget& Frame(Parent parent, const std::string& name, const Place& place) {
  return Put<Widget>(parent, name, place);
}

Panel& Layer(Parent parent, const std::string& name, int depth) {
  Panel& panel = Frame(parent, name).object().Add<Panel>();
  panel.depth = depth;
  return panel;
}

Sprite& Night(Parent parent) {
  Sprite& night = Icon(parent, "Night", Center(0, 0), "night");
  // The art is stretched to the screen's shape, since keeping its own would leave strips
  // uncovered.
  night.keepAspect = false;
  CoverScreen(night);
  return night;
}

Box& Blocker(Parent parent, const std::string& name, Action onTap, Color shade) {
  Box& blocker = Patch(parent, name, Center(0, 0), shade);
  // A clear blocker has nothing to draw, so its box is switched off. The hit area is a component
  // of its own and is added either way.
  blocker.SetEnabled(shade.a > 0);
  HitArea& area = CoverScreen(blocker);
  area.keepsDrags = true;
  area.onClick.Add(std::move(onTap));
  return blocker;
}

// The backdrop is built before the stage and so lies behind it. The title depends on the English
// text alone: one with only `fa` gives no caption.
PageParts Page(Parent parent, const std::string& name, const Text& title) {
  SceneObject& root = Frame(parent, name).object();
  root.SetActive(false);
  Night(root);
  Widget& stage = Frame(root, "Stage", Center(Widgets::kCanvasWidth, Widgets::kCanvasHeight));
  if (!title.en.empty()) Caption(stage, "Title", Top(0, kHeaderHeight + 8, 800, 48), title, kTitle);
  return {root, stage};
}

Grid& Row(Parent parent, const std::string& name, const Place& place, float spacing, float alignment) {
  Grid& row = Stack(Frame(parent, name, place), Grid::Arrangement::horizontal, spacing, {alignment, 0.5f});
  row.automatic = true;
  return row;
}

// The grid's y alignment grows upwards while `alignment` grows downwards, hence the subtraction: 0
// becomes 1, the top.
Grid& Column(Parent parent, const std::string& name, const Place& place, float spacing, float alignment) {
  Grid& column =
      Stack(Frame(parent, name, place), Grid::Arrangement::vertical, spacing, {0.5f, 1 - alignment});
  column.automatic = true;
  return column;
}

// The window clips and catches the drags, and the content inside it carries the grid and moves.
// Rows must go into the grid, which is what ListParts converts to as a parent.
ListParts List(Parent parent, const std::string& name, const Place& place, Grid::Arrangement arrangement,
               float spacing) {
  SceneObject& window = Frame(parent, name, place).object();
  window.Add<Panel>().clips = true;
  window.Add<HitArea>();
  Widget& content = Frame(window, "Content");

  const bool sideways = arrangement == Grid::Arrangement::horizontal;
  ScrollView& scroll = window.Add<ScrollView>();
  scroll.content = content;
  scroll.horizontal = sideways;
  scroll.vertical = !sideways;
  scroll.contentPivot = {0.5f, 1};
  // A sideways list gets the whole spacing as padding along its length, and a vertical one gets
  // half: 4 for a spacing of 8.
  scroll.padding = sideways ? Vector2{spacing, 0} : Vector2{0, spacing / 2};
  return {scroll, Stack(content, arrangement, spacing, sideways ? Vector2{0, 0.5f} : Vector2{0.5f, 1})};
}

Box& Card(Parent parent, const std::string& name, const Place& place, const Skin& skin) {
  return StyledBox(parent, name, place, CardStyle(skin));
}

// `height` has to be at least kCardRadius, as the foot takes that much of it.
Box& CardHeader(Parent card, const std::string& name, float height, const Skin& skin) {
  Box& header = StyledBox(card, name, AcrossTop(0, height), FlatStyle(skin.top, skin.bottom, kCardRadius));
  // Squares the two lower corners.
  const Color seam = Lerp(skin.bottom, skin.top, kCardRadius / height);
  StyledBox(header, "Foot", AcrossBottom(0, kCardRadius), FlatStyle(seam, skin.bottom, 0));
  return header;
}

Box& Well(Parent parent, const std::string& name, const Place& place, float radius) {
  return StyledBox(parent, name, place, FlatStyle(kWellColor, kWellColor, radius, kLineColor));
}

Box& Patch(Parent parent, const std::string& name, const Place& place, Color color, float radius) {
  return StyledBox(parent, name, place, FlatStyle(color, color, radius));
}

// Uses a named sprite and not a styled box, so that code can mark a row by swapping the name for
// "row_lit".
Sprite& ListRow(Parent parent, const std::string& name, const Place& place) {
  return Icon(parent, name, place, "row");
}

PopupParts Popup(Parent parent, const std::string& name, const Text& title, Vector2 size) {
  Panel& panel = Layer(parent, name, kPopupDepth);
  SceneObject& root = panel.object();
  root.SetActive(false);
  // It has no action of its own, so a tap beside the card closes nothing unless the caller adds
  // that to the returned blocker.
  Box& blocker = Blocker(root, "Blocker");
  Box& card = Card(root, "Card", Center(size.x, size.y));
  // Keeps taps on the card's empty parts from falling through to the blocker behind it.
  card.object().Add<HitArea>();
  if (!title.en.empty()) Caption(card, "Title", AcrossTop(20, 44, 72), title, kTitle);

  // The fade is on the root, so shade and card appear together, but only the card swells, from
  // 0.88 of its size. Both belong to the root's player.
  PlayTween& tween = Enlist(FadeIn(*root.Get<Widget>()), Swell(card, 0.88f), kMoveSeconds);
  tween.activatesOnPlay = tween.deactivatesAfterReverse = tween.playsWhenShown = true;
  return {root, panel, blocker, card, tween};
}

// Binds to the tween and not to `popup`, so the struct itself may be gone by the time the action
// runs.
Action Open(const PopupParts& popup) { return Call(popup.tween, &PlayTween::PlayForward); }

Action Close(const PopupParts& popup) { return Call(popup.tween, &PlayTween::PlayReverse); }

Button& CloseButton(Parent card, Action onTap) {
  return IconButton(card, "Close", TopRight(16, 16, 48, 48), "close", std::move(onTap), kQuiet);
}

std::vector<Ref<Button>> ButtonRow(Parent card, const std::vector<Choice>& choices) {
  Grid& row = Row(card, "Buttons", AcrossBottom(kPopupMargin, kButtonHeight, kPopupMargin), kChoiceSpacing);
  row.object().Add<ReadingDirection>();
  // n buttons have n - 1 gaps, and adding one gap to the room lets each button count with its own.
  // In a card 640 wide the row has 592: three buttons get 608 / 3 - 16, about 186.7, while two
  // would get 288 and are held to 232.
  const float room = row.object().Get<Widget>()->Width() + kChoiceSpacing;
  const float width = std::min(room / static_cast<float>(choices.size()) - kChoiceSpacing, kWidestChoice);
  std::vector<Ref<Button>> buttons;
  for (const Choice& choice : choices) {
    // Choices with the same English text need names of their own if code is to tell their objects
    // apart.
    const std::string& name = choice.name.empty() ? choice.text.en : choice.name;
    buttons.emplace_back(
        TextButton(row, name, Center(width, kButtonHeight), choice.text, choice.skin, choice.onTap));
  }
  return buttons;
}

PlayTween& FadeIn(Widget& widget, float seconds) {
  return Enlist(PlayerOf(widget), widget.object().Add<TweenAlpha>(), seconds);
}

PlayTween& PopIn(Widget& widget, float seconds) {
  // FadeIn makes or finds the player, and the swell then joins that same one.
  return Enlist(FadeIn(widget, seconds), Swell(widget, 0.6f), seconds);
}

PlayTween& Slide(Widget& widget, Vector2 from, Vector2 to, float seconds) {
  TweenPosition& move = widget.object().Add<TweenPosition>();
  move.relative = true;
  // Callers count y downwards and the tween counts it upwards, so both ends are negated: an offset
  // of -120 becomes 120, which is up.
  move.from = {from.x, -from.y};
  move.to = {to.x, -to.y};
  return Enlist(PlayerOf(widget), move, seconds);
}

// Stays outside the widget's PlayTween, so playing or reversing that group does not steer it. It
// starts at once and swings between full and `lowestAlpha`, taking `seconds` each way.
TweenAlpha& Pulse(Widget& widget, float lowestAlpha, float seconds) {
  TweenAlpha& pulse = widget.object().Add<TweenAlpha>();
  pulse.from = 1;
  pulse.to = lowestAlpha;
  pulse.duration = seconds;
  pulse.style = Tween::Style::pingPong;
  pulse.calm = true;
  pulse.PlayForward();
  return pulse;
}

}  // namespace lumen::theme
