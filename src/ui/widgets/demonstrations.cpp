/*
 * Logs a rotation at the start, and passes the text of a debug field through `faConvert` in each
 * frame.
 */
#include "ui/widgets/demonstrations.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/debug_gui.h"
#include "ui/text/fa.h"

namespace lumen {
namespace {

constexpr Rect kSampleField{10, 10, 200, 20};
constexpr int kSampleLength = 25;

}  // namespace

void Convertor::OnStart() {
  const Quaternion rotation = transform().Rotation();
  Log::Info("({}, {}, {}, {})", rotation.x, rotation.y, rotation.z, rotation.w);
}

void SampleFa::OnFrame() {
  const std::u16string typed = ToUtf16(Input::TypedText());
  // Just the first UTF-16 unit of the frame's input is logged, as a number: typing "A" gives 65.
  if (!typed.empty()) Log::Info("{}", static_cast<int>(typed.front()));
  sample = Fa::faConvert(test);
}

void SampleFa::OnDebugGui() {
  DebugGui::Area(kSampleField, [this] { DebugGui::TextField(test, kSampleLength); });
}

}  // namespace lumen
