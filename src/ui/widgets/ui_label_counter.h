#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"

namespace lumen {

class Label;

// A number label, with its thousands grouped, that can count up or down to a new value.
class UILabelCounter : public Component {
 public:
  void SetValue(std::int64_t value);
  // While an earlier count still runs, this jumps to the value instead.
  void SetValue(std::int64_t value, float updateTime, const std::string& startString = "");

  // The label on the same object when empty.
  Ref<Label> label;
  std::int64_t count = 0;
  std::int64_t countTemp = 0;  // where the count started

 private:
  void Show(const std::string& startString, std::int64_t number);

  RoutineHandle c_progress;
};

}  // namespace lumen
