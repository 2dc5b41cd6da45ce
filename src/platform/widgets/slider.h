#pragma once

#include "platform/widgets/hit_area.h"
#include "platform/widgets/progress_bar.h"

namespace lumen {

// A progress bar that the player sets, while it is enabled: by its handle, or anywhere along it when its own
// object has a HitArea.
class Slider : public ProgressBar, public PointerListener {
 public:
  // Makes the area's widget the thumb, and lets the player drag it.
  void SetHandle(HitArea& handle);
  void SignalRelease() { onRelease(); }

  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

  Event<> onRelease;

 private:
  void OnHandlePress(bool pressed);

  // Keeps the handle from jumping under the pointer when it is taken off its middle.
  float grabOffset_ = 0;
};

}  // namespace lumen
