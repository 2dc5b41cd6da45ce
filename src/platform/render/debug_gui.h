#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace lumen {

class Canvas;
class Texture;

// Immediate-mode controls for consoles and overlays, drawn over everything else. Call them from a component's
// OnDebugGui, every frame in which they should show. Their positions are pixels from the screen's TOP left.
// A frame in which nobody calls them costs nothing.
class DebugGui {
 public:
  static constexpr float kTextSize = 18;

  using Body = std::function<void()>;

  // How far a list is scrolled, and how far it can be, in pixels.
  struct Scroll {
    float position = 0;
    float end = 0;
    bool jumpsToEnd = false;  // Asks for the end, once.
  };

  // Holders of the controls that `body` lists. A window can be dragged and resized, and `rect` follows it,
  // unless it is a fixed one.
  static void Window(const std::string& title, Rect& rect, const Body& body);
  static void FixedWindow(const std::string& title, const Rect& rect, const Body& body);
  // Has no frame or background and stays where it is put.
  static void Area(const Rect& rect, const Body& body);
  // Inside a holder: takes the height that is left, less `rowsBelow` rows of controls.
  static void ScrollView(int rowsBelow, const Body& body);
  // The same with measures in pixels, for a caller that follows the scrolling.
  static void ScrollView(float height, float barWidth, Scroll& scroll, const Body& body);
  // Inside a holder: the height below its last control.
  static float HeightLeft();

  // Inside a holder, each control goes under the last, or beside it after SameLine.
  static void Label(const std::string& text, Color color = Color::kWhite, float size = kTextSize);
  // These three tell whether the player pressed or changed them in this frame.
  static bool Button(const std::string& caption, Vector2 size = {});  // A zero size fits the caption.
  static bool Toggle(const std::string& caption, bool& value);
  static bool TextField(std::string& text, int mostCharacters);
  static void SameLine();
  // Decorate the last control: with a text that shows under the pointer, or a picture that covers it.
  static void Hint(const std::string& text);
  static void Cover(const std::shared_ptr<Texture>& picture);

  // Free-standing marks, which take no input. A picture turns clockwise about `pivot`.
  static void LabelAt(Vector2 position, const std::string& text, Color color = Color::kWhite,
                      float size = 16);
  static void PictureAt(const Rect& rect, const std::shared_ptr<Texture>& texture, Color tint = Color::kWhite,
                        float degrees = 0, Vector2 pivot = {});

  // Whether the pointer is over a window or a control, which then hides the widgets under it.
  static bool HasPointer();

  // What the last frame showed: every text, and the centre (as a screen point) of the control with a caption.
  static std::vector<std::string> ShownTexts();
  static std::optional<Vector2> Locate(const std::string& caption);

  // For the frame loop and the screen.
  static void RunFrame(const Body& components);
  static void Draw(Canvas& canvas);
  static void Reset();
};

}  // namespace lumen
