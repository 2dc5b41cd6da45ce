#pragma once

#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace lumen {
class Texture;
}

namespace lumen::Keelson {

class AbstractLockstep;

// Shows a session's counters in the top left corner of the screen, for as long as the session exists.
class KeelsonStats : public Component {
 public:
  // In the debug GUI's pixels. The text column begins at `width + marginRight`.
  int width = 8;
  int height = 170;
  int marginLeft = 0;
  int marginRight = 0;
  int globalTextWidth = 170;

  void SetLockstep(std::weak_ptr<AbstractLockstep> lockstep) { lockstep_ = std::move(lockstep); }

 protected:
  void OnStart() override;
  void OnDebugGui() override;

 private:
  void DrawBackground() const;
  void DrawAxis() const;
  void DrawRow(int top, const std::string& text, Color color) const;

  std::weak_ptr<AbstractLockstep> lockstep_;
  std::shared_ptr<Texture> bgTexture_;
};

}  // namespace lumen::Keelson
