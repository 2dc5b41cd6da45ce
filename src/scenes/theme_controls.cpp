// The theme's buttons, bars and other controls.

#include "scenes/theme_parts.h"
#include "ui/text/localizer.h"
#include "ui/widgets/ui_range_selector.h"
#include "ui/widgets/ui_selection_list.h"
#include "ui/widgets/ui_tab.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen::theme {
namespace {

// The least size a tap may have to find. It widens the hit area of a knob, sets the height of menu
// rows and is the least width that Tappable counts with.
constexpr float kSmallestTarget = 44;
constexpr float kTrackHeight = 14;
constexpr float kKnobSize = 28;
constexpr int kMenuDepth = 400;

// Tappable has to come first, since it makes the Button that the later lines dress. The disabled
// look is the same for every skin; only the normal sprite and the caption's colour follow the one
// passed in.
Button& SkinnedButton(Parent parent, const std::string& name, const Place& place, const Skin& skin,
                      Action onTap) {
  Button& button = Tappable(Icon(parent, name, place), std::move(onTap));
  button.disabledSprite = SpriteName("button", kDisabled);
  button.disabledCaptionColor = kDisabled.text;
  button.SetSprite(SpriteName("button", skin));
  button.SetCaptionColor(skin.text);
  return button;
}

// Unlike a fixed Caption, these labels go on shaping, because code may write another caption into them.
void AddCaptions(Button& button, const Text& text, const TextStyle& style) {
  // Both languages take the same inset place, one over the other, and Localizer receives them as a
  // pair. Without a Persian text there is one label and nothing is registered, which is also what
  // an empty Text from Tabs leads to.
  const Place place = Fill(12, 2, 12, 2);
  Label& first = Value(button, "Caption", place, style, text.en);
  button.captions.emplace_back(first);
  if (text.fa.empty()) return;
  Label& persian = Value(button, "CaptionFa", place, style, Persian(text.fa));
  button.captions.emplace_back(persian);
  Localizer::Instance()->AddLabels(first.object(), persian.object());
}

Box& Knob(Parent parent, const std::string& name, const Place& place) {
  Box& knob = Patch(parent, name, place, kTextColor, kRound);
  knob.style.shadow = Color::kBlack.WithAlpha(0.45f);
  knob.style.shadowBlur = 6;
  knob.style.shadowOffset = {0, -2};
  return knob;
}

// Puts the slider on the track's own object and hangs a knob on it as the handle. The padding is
// (44 - 28) / 2 = 8, so the 28 wide knob can be caught over 44.
Slider& SliderOn(Widget& track, const std::string& handleName) {
  Slider& slider = track.object().Add<Slider>();
  HitArea& handle = Knob(track, handleName, Center(kKnobSize, kKnobSize)).object().Add<HitArea>();
  handle.padding = (kSmallestTarget - kKnobSize) / 2;
  slider.SetHandle(handle);
  return slider;
}

// Each handle's fill paints from the left end, so the dark one of "From" cuts the lit one of "To" short.
Slider& RangeHandle(UIRangeSelector& range, const std::string& name, Widget& fill, Ref<Label>& label) {
  // Each handle gets a frame of its own over the whole range, so two sliders can share one visible
  // track. Its label is a child of the slider's thumb and so travels with it; the reference
  // parameter hands that label to the range.
  Slider& slider = SliderOn(Frame(range, name + "Track"), name);
  slider.fill = fill;
  slider.onChange.Add(&range, &UIRangeSelector::OnChange);
  label = Value(slider.thumb, name + "Label", Top(0, -28, 72, 24), kSmall);
  return slider;
}

// Builds the look of a switch and one player for its whole movement. The knob starts 4 from the
// left and slides by 36 to 40, where its 28 end at 68 and leave the same 4 free in the 72 wide
// track.
PlayTween& SwitchFace(Widget& frame) {
  Box& track = Well(frame, "Track", Center(72, 36), kRound);
  PlayTween& player = frame.object().Add<PlayTween>();
  // FadeIn and Slide each give back a player of their own. Gathering the first tween of each in
  // the frame's player lets the light and the knob move together from one place.
  for (const PlayTween* part :
       {&FadeIn(Icon(track, "Lit", Fill(), SpriteName("bar", kGo))),
        &Slide(Knob(track, "Knob", Left(4, 0, kKnobSize, kKnobSize)), {0, 0}, {36, 0})}) {
    player.tweens.push_back(part->tweens.front());
  }
  return player;
}

// The item's text serves both as the name of the row's object and as its caption. No action is
// given here; the button goes back to whoever called makeRow.
Button& MenuRow(Parent menu, const std::string& item, bool chosen) {
  Sprite& row = Icon(menu, item, Across(kSmallestTarget), chosen ? "row_lit" : "");
  Value(row, "Caption", Fill(12, 0, 12, 0), kBody.Left(), item);
  return Tappable(row);
}

// Adds the hidden menu to a list and hands the list the parts it works with. The panel has its own
// depth and escapes clipping, so that the menu is not cut off by a scrolling area around the
// control. The clear blocker carries the list's Close as its action.
void AddMenu(PopupList& list) {
  Widget& menu = Frame(list, "Menu");
  menu.object().SetActive(false);
  Panel& panel = menu.object().Add<Panel>();
  panel.depth = kMenuDepth;
  panel.escapesClipping = true;
  Blocker(menu, "Outside", Call(list, &PopupList::Close), Color::kClear);
  const ListParts rows = List(Card(menu, "Card", Fill()), "Items", Fill(6), Grid::Arrangement::vertical, 0);
  // The same number as the row height in MenuRow. With a spacing of 0 the rows then stand flush,
  // so change both together.
  rows.grid.cellHeight = kSmallestTarget;

  list.menu = menu;
  list.scroll = rows.scroll;
  list.grid = rows.grid;
  // Captures the grid alone, because this runs long after AddMenu has returned and must not lean
  // on its locals.
  list.makeRow = [grid = list.grid](const std::string& item, bool chosen) -> Button& {
    return MenuRow(grid, item, chosen);
  };
}

}  // namespace

Button& Tappable(Widget& widget, Action onTap) {
  if (!widget.object().Get<HitArea>()) widget.object().Add<HitArea>();
  Button& button = widget.object().Add<Button>();
  button.background = widget;
  // Copies the colour the widget has at this moment, so a tint must be set before Tappable is
  // called.
  button.SetNormalColor(widget.color);
  // A wide row would otherwise sink much further than a small button.
  button.pressedScale = std::max(0.94f, 1 - 10 / std::max(widget.Width(), kSmallestTarget));
  button.onClick.Add(std::move(onTap));
  return button;
}

Button& TextButton(Parent parent, const std::string& name, const Place& place, const Text& text,
                   const Skin& skin, Action onTap) {
  Button& button = SkinnedButton(parent, name, place, skin, std::move(onTap));
  // The text follows the button's height within limits: 50 gives 21, 80 would give 33.6 and stops
  // at 28, and 30 would give 12.6 and is raised to 16.
  const float fontSize = Clamp(button.background->Height() * 0.42f, 16, 28);
  AddCaptions(button, text, kTitle.Sized(fontSize).Colored(skin.text));
  return button;
}

Button& IconButton(Parent parent, const std::string& name, const Place& place, const std::string& icon,
                   Action onTap, const Skin& skin) {
  Button& button = SkinnedButton(parent, name, place, skin, std::move(onTap));
  // The inset is a share of the height on all sides, so a square button of 100 shows an icon of
  // 64.
  Icon(button, "Icon", Fill(button.background->Height() * 0.18f), icon);
  return button;
}

Button& Tile(Parent parent, const std::string& name, const Place& place, const Text& title, const Text& line,
             const Skin& skin, Action onTap) {
  Box& card = Card(parent, name, place, skin);
  // Cards taller than 240 get the larger texts. The line begins where the title's box ends: 20 +
  // 52 = 72 on a large card and 20 + 42 = 62 on a small one, so these numbers must change
  // together.
  const bool large = card.Height() > 240;
  const float width = card.Width() * (large ? 0.62f : 0.56f);
  const TextStyle lineStyle = kBody.Sized(large ? 20 : 18).FixedLeft().Colored(skin.text.WithAlpha(0.88f));
  Caption(card, "Title", TopLeft(24, 20, width, large ? 52 : 42), title,
          (large ? kHero : kTitle).FixedLeft().Colored(skin.text));
  Caption(card, "Line", TopLeft(24, large ? 72 : 62, width, 26), line, lineStyle);
  return Tappable(card, std::move(onTap));
}

UITab& Tabs(Parent parent, const std::string& name, const Place& place, float tabWidth) {
  Grid& row = Row(parent, name, place, 8);
  UITab& tabs = row.object().Add<UITab>();
  tabs.tabGrid = row;
  tabs.normalColor = "tab";
  tabs.activeTabColor = "tab_active";
  // A factory that runs once the bar needs a tab, after Tabs has returned, hence the copy of
  // tabWidth. Each tab starts with a blank caption that later code can fill, or that TitleTab
  // hides.
  tabs.tabPrefab = [tabWidth](SceneObject& bar) -> Button& {
    Button& tab = Tappable(Icon(bar, "Tab", Center(tabWidth, bar.Get<Widget>()->Height()), "tab"));
    AddCaptions(tab, {}, kHeading.Sized(20));
    return tab;
  };
  return tabs;
}

// Replaces the single caption from the tab factory with a title in both languages. The old label
// is only switched off, so tab.Caption() still finds an object there.
void TitleTab(Button& tab, const Text& title) {
  if (Label* const caption = tab.Caption()) caption->object().SetActive(false);
  Caption(tab, "Title", Fill(12, 2, 12, 2), title, kHeading.Sized(20));
}

ProgressBar& Bar(Parent parent, const std::string& name, const Place& place, const Skin& skin) {
  Box& track = Well(parent, name, place, kRound);
  ProgressBar& bar = track.object().Add<ProgressBar>();
  bar.fill = Icon(track, "Fill", Fill(), SpriteName("bar", skin));
  bar.SetValueSilently(0);
  return bar;
}

// The counter sits on the same object as the ProgressBar that it drives, so removing that object
// takes both away.
UITweenProgress& CountingBar(Parent parent, const std::string& name, const Place& place, const Skin& skin) {
  ProgressBar& bar = Bar(parent, name, place, skin);
  UITweenProgress& progress = bar.object().Add<UITweenProgress>();
  progress.uiProgress = bar;
  progress.progressLbl = Value(bar, "Count", Fill(8, 0, 8, 0), kSmall);
  return progress;
}

Slider& SliderBar(Parent parent, const std::string& name, const Place& place, const Skin& skin) {
  Widget& frame = Frame(parent, name, place);
  // The hit area covers the whole frame and not just the track, which is a mere 14 high.
  frame.object().Add<HitArea>().keepsDrags = true;
  Sprite& fill =
      Icon(Well(frame, "Track", Across(kTrackHeight), kRound), "Fill", Fill(), SpriteName("bar", skin));
  Slider& slider = SliderOn(frame, "Handle");
  slider.fill = fill;
  return slider;
}

UIRangeSelector& RangeSlider(Parent parent, const std::string& name, const Place& place) {
  UIRangeSelector& range = Frame(parent, name, place).object().Add<UIRangeSelector>();
  Box& track = Well(range, "Track", Across(kTrackHeight), kRound);
  Sprite& lit = Icon(track, "Lit", Fill(1), SpriteName("bar", kSky));
  // Made after "Lit" so that it lies over it. With "From" at 0.2 and "To" at 0.7, the lit fill
  // covers 0 to 0.7, this one hides 0 to 0.2, and the chosen part from 0.2 to 0.7 stays bright.
  Box& unlit = Well(track, "Unlit", Fill(), kRound);
  range.leftHandle = RangeHandle(range, "From", unlit, range.fromLbl);
  range.rightHandle = RangeHandle(range, "To", lit, range.toLbl);
  return range;
}

// Returns the player without starting it: a tap runs onTap, and moving the knob is left to the
// holder of the player. ToggleSwitch passes no action and gives the player to a Toggle on the same
// object.
PlayTween& Switch(Parent parent, const std::string& name, const Place& place, Action onTap) {
  Widget& frame = Frame(parent, name, place);
  Tappable(frame, std::move(onTap));
  return SwitchFace(frame);
}

Toggle& ToggleSwitch(Parent parent, const std::string& name, const Place& place) {
  PlayTween& tween = Switch(parent, name, place, nullptr);
  Toggle& toggle = tween.object().Add<Toggle>();
  toggle.tween = tween;
  return toggle;
}

TextInput& InputField(Parent parent, const std::string& name, const Place& place, const Text& placeholder,
                      int characterLimit) {
  Box& well = Well(parent, name, place);
  well.object().Add<HitArea>();
  Box& outline = Patch(well, "Focus", Fill(), Color::kClear, kButtonRadius);
  outline.style.borderWidth = 2;
  outline.style.border = kSky.top;
  outline.object().SetActive(false);

  const Place inside = Fill(16, 0, 16, 0);
  TextInput& input = well.object().Add<TextInput>();
  input.characterLimit = characterLimit;
  input.focusMark = outline.object();
  // Caption may return a frame with two labels, so the input is given the whole object and can
  // show or hide both languages at once.
  input.placeholder = Caption(well, "Placeholder", inside, placeholder, kNote.Sized(20).Left()).object();
  input.label = Value(well, "Text", inside, kBody.Left());
  return input;
}

PopupList& DropDown(Parent parent, const std::string& name, const Place& place,
                    std::vector<std::string> items) {
  Box& well = Well(parent, name, place);
  well.object().Add<HitArea>();
  Icon(well, "Arrow", Right(12, 0, 24, 24), "arrow_down", kQuietColor);
  PopupList& list = well.object().Add<PopupList>();
  // The right inset of 40 clears the arrow, which takes 12 + 24 = 36 from that edge.
  list.label = Value(well, "Text", Fill(16, 0, 40, 0), kBody.Left());
  list.items = std::move(items);
  // Needs the label and the items, so it follows both. The menu is added afterwards.
  list.Select(0);
  AddMenu(list);
  return list;
}

UISelectionList& Stepper(Parent parent, const std::string& name, const Place& place) {
  Box& well = Well(parent, name, place);
  // The arrows are squares as high as the control, and the text keeps 8 clear of them: at a height
  // of 60 it starts 68 from either end.
  const float side = well.Height();
  UISelectionList& list = well.object().Add<UISelectionList>();
  list.titleLbl = Value(well, "Text", Fill(side + 8, 0, side + 8, 0), kHeading.Sized(20));
  IconButton(well, "Prev", Left(0, 0, side, side), "arrow_left", Call(list, &UISelectionList::Prev), kQuiet);
  IconButton(well, "Next", Right(0, 0, side, side), "arrow_right", Call(list, &UISelectionList::Next),
             kQuiet);
  return list;
}

}  // namespace lumen::theme
