#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lumen {

// The stored settings, encrypted or plain. Failures are logged and never thrown. Main thread only.
//
//   PlayerData::Save("banned", "false", Services::setting().cryptKey);
class PlayerData {
 public:
  // A value for the plain form. It is a type of its own so that nothing is stored in the clear by accident.
  struct Plain {
    std::variant<std::string, int, float, double, bool> value;
  };

  // After a failure the earlier value stays. Empty text is stored, but loads as nothing.
  static void Save(std::string_view key, std::string_view value, std::string_view cryptKey);
  static std::optional<std::string> Load(std::string_view key, std::string_view cryptKey);

  // `updateKeys` also lists the value in the setting "savedata"; `force` empties the whole store first.
  static void Save(std::string_view key, const Plain& plain, bool updateKeys, bool force = false);
  // Stores each member of a JSON object as a plain setting.
  static void InitialPrefsFromJson(std::string_view json);
};

}  // namespace lumen
