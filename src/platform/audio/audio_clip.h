#pragma once

#include <memory>
#include <string>

namespace lumen {

// A sound by name: assets/sounds/NAME.sox is found as "NAME". Its samples are read only when it is heard.
class AudioClip {
 public:
  // An unknown name gives null, which plays as nothing, and an error line.
  static std::shared_ptr<AudioClip> Find(const std::string& name);

  AudioClip(std::string name, std::string path, float length)
      : name_(std::move(name)), path_(std::move(path)), length_(length) {}

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  float Length() const { return length_; }  // seconds

 private:
  std::string name_;
  std::string path_;
  float length_;
};

}  // namespace lumen
