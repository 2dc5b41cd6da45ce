/*
 * Collects log messages and draws them in a debug window, with a button to open it and, while it
 * is closed, optionally the failures straight on the screen. The log subscription feeds HandleLog,
 * which appends to `logs` under `mutex_`; drawing starts from OnDebugGui and reads copies taken by
 * Snapshot. `isDirty` links the two sides: a new line sets it, and FollowNewLines uses it up to
 * scroll to the end. The subscription must end before the object does, because its callback holds
 * `this`.
 */
#include "servicelib/console.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

struct ButtonContent {
  const char* caption;
  const char* hint;
};

constexpr ButtonContent clearLabel{"Clear", "Clear the contents of the console."};
constexpr ButtonContent closeLable{"Close", "Close the console."};
constexpr ButtonContent collapseLabel{"Collapse", "Hide repeated messages."};

bool IsFailure(LogLevel type) { return type == LogLevel::error || type == LogLevel::exception; }

Color ColorOf(LogLevel type) {
  if (IsFailure(type)) return Color::kRed;
  return type == LogLevel::warning ? Color::kYellow : Color::kWhite;
}

// A background image decides the size by itself; `plainSize` counts only without one.
Vector2 SizeOf(const Console::ButtonStyle& style, Vector2 plainSize) {
  return style.background ? style.background->NaturalSize() : plainSize;
}

bool DrawButton(const ButtonContent& content, const Console::ButtonStyle& style, Vector2 size) {
  const bool pressed = DebugGui::Button(content.caption, size);
  if (style.background) {
    DebugGui::Cover(style.background);
    DebugGui::Hint(content.hint);
  }
  return pressed;
}

}  // namespace

void Console::OnCreate() {
  lumen::Log::SetEnabled(true);
  if (dontDestroy) object().KeepAcrossScenes();
  Subscribe();
}

void Console::OnEnable() { Subscribe(); }

void Console::OnDisable() { Unsubscribe(); }

void Console::OnDestroy() { Unsubscribe(); }

void Console::Subscribe() {
  // OnCreate and OnEnable both come here, and a second subscription would list every message
  // twice.
  if (subscription_) return;
  subscription_ = lumen::Log::Subscribe(
      [this](LogLevel type, const std::string& message) { HandleLog(message, "", type); });
}

void Console::Unsubscribe() {
  // The field is emptied before the call, so OnDestroy after OnDisable finds nothing left to undo.
  if (subscription_) lumen::Log::Unsubscribe(*std::exchange(subscription_, std::nullopt));
}

void Console::ShowConsole() {
  // This is a toggle, so the closing button and the opening button can share it.
  showConsole = !showConsole;
  for (const Ref<SceneObject>& companion : activateList) companion->SetActive(showConsole);
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, LogLevel type) {
  const std::scoped_lock lock(mutex_);
  // The whole list goes at once, not just the oldest line. With a limit of 100 it grows to 101
  // lines, and the next message empties it.
  if (logs.size() > logLimit) logs.clear();
  if (!logAll && type == dontLog) return;
  logs.push_back({message, stackTrace, type});
  isDirty = true;
}

// Drawing works on a copy, because it may log, and so come back for the lock.
std::vector<Console::Log> Console::Snapshot() {
  const std::scoped_lock lock(mutex_);
  return logs;
}

void Console::Clear() {
  const std::scoped_lock lock(mutex_);
  logs.clear();
}

std::string Console::TextOf(const Log& line) const {
  const std::string message = WithoutColorTags(line.message);
  return logStack && IsFailure(line.type) ? message + "\n" + line.stackTrace : message;
}

void Console::OnFrame() {
  if (Input::KeyWentDown(toggleKey)) showConsole = !showConsole;
}

void Console::OnDebugGui() {
  if (showConsole) {
    const Vector2 screen = Screen::Size();
    // Worked out afresh at each drawing from fractions of the screen, so the window follows a
    // change of resolution.
    windowRect = {windowPosX * screen.x, windowPosY * screen.y, windowWith * screen.x,
                  windowHeight * screen.y};
    DebugGui::Window("Console", windowRect, [this] { DrawWindow(); });
    return;
  }
  DrawOpeningButton();
  // `showConsole` is tested again because the opening button may just have set it.
  if (debugOnScreen && !showConsole) DrawFailures();
}

void Console::DrawWindow() {
  constexpr float kRowGap = 8;
  const Vector2 closeSize = SizeOf(closeBtnStyle, Scale(windowRect.Size(), {closeBtnWith, closeBtnHeight}));
  const Vector2 clearSize = SizeOf(clearBtnStyle, Scale(windowRect.Size(), {clearBtnWith, clearBtnHeight}));
  if (DrawButton(closeLable, closeBtnStyle, closeSize)) ShowConsole();

  const Vector2 bar = Scale(Screen::Size(), {scrollWith, scrollHeight});
  // The list gives way so that the row with the clear button still fits below it: with 300 left, a
  // button 30 high and the gap of 8, it gets at most 262.
  const float listHeight = std::min(bar.y, DebugGui::HeightLeft() - clearSize.y - kRowGap);
  DebugGui::ScrollView(listHeight, bar.x, scrollPosition, [this] { DrawLines(); });

  if (DrawButton(clearLabel, clearBtnStyle, clearSize)) Clear();
  DebugGui::SameLine();
  DebugGui::Toggle(collapseLabel.caption, collapse);
  DebugGui::Hint(collapseLabel.hint);
}

void Console::DrawLines() {
  // Comes before the copy is taken, so a line that arrives between the two is drawn now and still
  // leaves `isDirty` set for the next drawing.
  FollowNewLines();
  const std::vector<Log> lines = Snapshot();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Only neighbours are compared, so A, A, B, A shows as A, B, A.
    if (collapse && i > 0 && lines[i].message == lines[i - 1].message) continue;
    DebugGui::Label(TextOf(lines[i]), ColorOf(lines[i].type), style.fontSize);
  }
}

// A list that the user has scrolled up stays where it is.
void Console::FollowNewLines() {
  const std::scoped_lock lock(mutex_);
  // Within one font size of the end counts as being there: with an end of 500 and a size of 20,
  // 480 follows and 479 does not. Further up, `isDirty` stays set, so the jump happens once the
  // user scrolls back down.
  if (scrollPosition.position >= scrollPosition.end - style.fontSize) {
    scrollPosition.jumpsToEnd = std::exchange(isDirty, false);
  }
}

void Console::DrawOpeningButton() {
  const Vector2 screen = Screen::Size();
  const Rect rect{consoleKeyposX * screen.x, consoleKeyposY * screen.y, consoleKeyHeight * screen.y,
                  consoleKeyWith * screen.x};
  DebugGui::Area(rect, [&] {
    if (DebugGui::Button(consoleName, rect.Size())) ShowConsole();
  });
}

void Console::DrawFailures() {
  constexpr float kLineSpacing = 1.2f;
  float top = 0;
  for (const Log& line : Snapshot()) {
    if (!IsFailure(line.type)) continue;
    const std::string text = TextOf(line);
    DebugGui::LabelAt({0, top}, text, ColorOf(line.type), errorStyle.fontSize);
    // Moves down by as many rows as the text has: two line breaks at size 20 make 3 * 20 * 1.2 =
    // 72.
    top += static_cast<float>(std::ranges::count(text, '\n') + 1) * errorStyle.fontSize * kLineSpacing;
  }
}

}  // namespace lumen
