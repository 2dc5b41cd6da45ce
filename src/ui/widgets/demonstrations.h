#pragma once

// Small components for trying things out in a scene. The game relies on none of them.

#include <string>

#include "platform/scene/component.h"

namespace lumen {

// Logs its object's world rotation when it starts.
class Convertor : public Component {
 protected:
  void OnStart() override;
};

// A debug text field whose text is shaped as it is typed.
class SampleFa : public Component {
 public:
  std::string test;
  std::string sample;

 protected:
  void OnFrame() override;
  void OnDebugGui() override;
};

// Marks an input as Persian; it does nothing itself.
class ScrPersianInput : public Component {};

}  // namespace lumen
