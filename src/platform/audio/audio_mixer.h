#pragma once

#include <map>
#include <string>

namespace lumen {

// Colours the sound of the sources that are sent through it.
class AudioMixer {
 public:
  // The level of the high frequencies, in hundredths of a decibel: 0 leaves them, -2500 is behind a door.
  static constexpr const char* kRoomHighFrequencies = "Room HF";

  void SetFloat(const std::string& parameter, float value) { parameters_[parameter] = value; }
  float GetFloat(const std::string& parameter) const {
    const auto found = parameters_.find(parameter);
    return found == parameters_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, float> parameters_;
};

}  // namespace lumen
