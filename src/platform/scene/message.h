#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lumen {

class SceneObject;

// For a component whose methods can be called by name, as scripted buttons do. It lists them once, in its
// constructor or OnCreate:
//
//   Answer("Jump", [this] { Jump(); });
//   Answer<float>("Turn", [this](float degrees) { Turn(degrees); });
class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;

  // Calls the method on every component of the object that answers to the name, enabled or not. Nobody
  // answering is no error; a value of the wrong type is logged. A method without a parameter ignores the
  // value.
  static void Send(SceneObject& object, std::string_view method, const std::any& value = {});

 protected:
  void Answer(std::string method, std::function<void()> call) {
    methods_[std::move(method)] = [call = std::move(call)](const std::any&) { call(); };
  }

  template <class Value>
  void Answer(std::string method, std::function<void(const Value&)> call) {
    methods_[std::move(method)] = [call = std::move(call)](const std::any& value) {
      call(std::any_cast<const Value&>(value));
    };
  }

 private:
  std::map<std::string, std::function<void(const std::any&)>, std::less<>> methods_;
};

}  // namespace lumen
