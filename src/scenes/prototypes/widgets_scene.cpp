// One of each control that the screens are built of, in the game's theme, each saying what it did. It lets
// the widgets be tried in a real window, and the window compared with a photograph taken without one.

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text_input.h"
#include "scenes/prototypes/prototype_scenes.h"
#include "scenes/prototypes/stage.h"

namespace lumen {
namespace {

// With the heights below, the rows take 30 * 56 + 29 * 8 = 1912 units, far more than the 480 of
// the list, so there is something to scroll.
constexpr int kListRows = 30;
constexpr float kRowHeight = 56;
constexpr float kRowSpacing = 8;

// Shows what the player last did, and logs it, so that a driver outside the window can follow too.
class Report {
 public:
  // Copies of a report write to the same label, so each control can keep its own copy in its
  // callbacks.
  explicit Report(Label& line) : line_(line) {}

  void operator()(const std::string& text) const {
    line_->SetText(text);
    Log::Info("Widgets: {}", text);
  }

 private:
  Ref<Label> line_;
};

void AddPressButton(Widget& ui, Report report) {
  Label& count = theme::Value(ui, "Count", TopLeft(320, 136, 400, 56), theme::kBody.Left());
  count.SetText("Pressed 0 times");
  theme::TextButton(ui, "Press", TopLeft(64, 136, 240, 56), {"Press"}, theme::kGo,
                    [report, count = Ref(count), presses = std::make_shared<int>(0)] {
                      // Raised before it is printed, so the first press shows 1 here and in the
                      // report below.
                      count->SetText(fmt::format("Pressed {} times", ++*presses));
                      report(fmt::format("the button was pressed {} times", *presses));
                    });
}

void AddVolumeSlider(Widget& ui, Report report) {
  Label& readout = theme::Value(ui, "Volume", TopLeft(560, 232, 160, 48), theme::kBody.Left());
  Slider& slider = theme::SliderBar(ui, "Slider", TopLeft(64, 232, 480, 48));
  // Captures references of its own, because the slider keeps calling it long after this function
  // has returned.
  const auto show = [readout = Ref(readout), slider = Ref(slider)] {
    // Rounded and not cut off: 0.376 shows as 38%.
    readout->SetText(fmt::format("{}%", std::lround(slider->Value() * 100)));
  };
  // The handler is added only further down, so the readout gets its first text from the direct
  // call to show.
  slider.SetValue(0.5f);
  show();
  slider.onChange.Add(show);
  // Reports the value once, on release, while the readout follows every change. That keeps a drag
  // from filling the log.
  slider.onRelease.Add([report, slider = Ref(slider)] {
    report(fmt::format("the slider was left at {}%", std::lround(slider->Value() * 100)));
  });
}

void AddNameInput(Widget& ui, Report report) {
  TextInput& input = theme::InputField(ui, "Name", TopLeft(64, 320, 480, 56), {"Your name"}, 24);
  input.onSubmit.Add([report, input = Ref(input)] { report(fmt::format("the name is {}", input->Value())); });
}

void AddRowList(Widget& ui, Report report) {
  // Has the same place as the list and is added before it, so that it lies behind the rows.
  theme::Well(ui, "ListBack", TopRight(64, 136, 400, 480));
  const theme::ListParts list =
      theme::List(ui, "List", TopRight(64, 136, 400, 480), Grid::Arrangement::vertical, kRowSpacing);
  for (int i = 1; i <= kListRows; ++i) {
    Sprite& row = theme::ListRow(list, fmt::format("Row{}", i), Across(kRowHeight, 8));
    theme::Caption(row, "Title", Fill(24, 0, 24, 0), {fmt::format("Row {}", i)}, theme::kBody.Left());
  }
  list.scroll.onDragFinished.Add([report, scroll = Ref(list.scroll)] {
    const float offset = scroll->content->Position().y;
    // One row and its gap take 56 + 8 = 64 units. An offset of 130 gives floor(2.03) = 2, so row 3
    // is the first. A list pulled past its top has a negative offset, which counts as 0 and gives
    // row 1.
    const int first = 1 + static_cast<int>(std::floor(std::max(0.f, offset) / (kRowHeight + kRowSpacing)));
    report(fmt::format("the list begins at row {}", first));
  });
}

void AddPopup(Widget& ui, Report report) {
  const theme::PopupParts popup = theme::Popup(ui, "Notice", {"A popup"}, {560, 320});
  theme::Caption(popup, "Line", Top(0, 112, 480, 48), {"It moves in, and the button closes it."});
  // The theme's close action is wrapped, so that the report follows it on the same press.
  theme::ButtonRow(popup, {{{"Close"}, theme::kQuiet, [report, close = theme::Close(popup)] {
                              close();
                              report("the popup was closed");
                            }}});
  // Belongs to the stage and not to the popup, so it can be reached while the popup is closed.
  theme::TextButton(ui, "OpenPopup", TopLeft(64, 416, 240, 56), {"Open popup"}, theme::kSky,
                    [report, open = theme::Open(popup)] {
                      open();
                      report("the popup was opened");
                    });
}

}  // namespace

void BuildWidgetsScene() {
  const Stage stage = BuildStage("Widgets", "A button, a slider, a text input, a list and a popup.");
  // Made before the controls, since each of them takes a copy.
  const Report report(theme::Value(stage.ui, "Status", BottomLeft(64, 48, 720, 40), theme::kNote.Left()));
  AddPressButton(stage.ui, report);
  AddVolumeSlider(stage.ui, report);
  AddNameInput(stage.ui, report);
  AddRowList(stage.ui, report);
  // Last, so that it covers the rest.
  AddPopup(stage.ui, report);
  // Comes after all controls are built, so this line in the log also tells a driver that the scene
  // is ready.
  report("try each control");
}

}  // namespace lumen
