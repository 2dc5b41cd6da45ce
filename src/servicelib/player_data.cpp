/*
 * Keeps settings in the platform's preferences in two forms. The encrypted form passes through the
 * cipher and then Base64, and loading undoes the two in reverse order. The plain form goes through
 * a visitor that picks the store call by type, and can also record the value's text in a JSON list
 * under a key of its own. Each public operation does its work inside `Guarded`.
 */
#include "servicelib/player_data.h"

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "servicelib/crypt.h"
#include "servicelib/utils.h"

namespace lumen {
namespace {

constexpr std::string_view kKeyList = "savedata";

// Stores a plain value and gives its text form.
struct PlainWriter {
  std::string operator()(const std::string& text) const {
    Preferences::SetText(key, text);
    return text;
  }
  std::string operator()(int number) const {
    Preferences::SetInt(key, number);
    return std::to_string(number);
  }
  std::string operator()(float number) const {
    Preferences::SetFloat(key, number);
    return FloatText(number);
  }
  std::string operator()(double number) const {
    // The store receives a float, while the returned text is made from the double: 16777217 is
    // stored as 16777216 but keeps its last digit in the text.
    Preferences::SetFloat(key, static_cast<float>(number));
    return fmt::format("{}", number);
  }
  std::string operator()(bool flag) const {
    Preferences::SetInt(key, flag);
    return BoolText(flag);
  }

  std::string_view key;
};

std::optional<PlayerData::Plain> PlainValueOf(const Json& json) {
  if (json.is_string()) return PlayerData::Plain{json.get<std::string>()};
  if (json.is_boolean()) return PlayerData::Plain{json.get<bool>()};
  if (json.is_number_float()) return PlayerData::Plain{json.get<double>()};
  // An integer outside the range of int does not survive the conversion and so fails the
  // comparison: 3000000000 comes back as -1294967296 and gives nothing.
  if (json.is_number() && json == json.get<int>()) return PlayerData::Plain{json.get<int>()};
  return std::nullopt;
}

}  // namespace

void PlayerData::Save(std::string_view key, std::string_view value, std::string_view cryptKey) {
  Guarded(fmt::format("Saving the setting {}", key),
          [&] { Preferences::SetText(key, Utils::Base64Code(Crypt::Encrypt(value, cryptKey))); });
}

std::optional<std::string> PlayerData::Load(std::string_view key, std::string_view cryptKey) {
  std::optional<std::string> value;
  Guarded(fmt::format("Loading the setting {}", key), [&] {
    const std::string stored = Preferences::GetText(key);
    if (stored.empty()) return;
    std::string text = Crypt::Decrypt(Utils::Base64Decode(stored), cryptKey);
    // The cipher has no checksum, but another key's output is hardly ever well-formed text.
    if (Utils::ToUTF8(text) != text) throw std::runtime_error("It was stored with another key");
    value = std::move(text);
  });
  return value;
}

void PlayerData::Save(std::string_view key, const Plain& plain, bool updateKeys, bool force) {
  Guarded(fmt::format("Saving the setting {}", key), [&] {
    // Clearing has to come before the write, or it would take the new value along. It removes the
    // key list too, which then starts again from an empty object.
    if (force) Preferences::Clear();
    const std::string text = std::visit(PlainWriter{key}, plain.value);
    if (!updateKeys) return;
    Json list = ParseJson(Preferences::GetText(kKeyList, "{}"));
    list[std::string(key)] = text;
    Preferences::SetText(kKeyList, CompactJson(list));
  });
}

void PlayerData::InitialPrefsFromJson(std::string_view json) {
  Guarded("Reading the initial settings", [&] {
    const Json settings = ParseJson(json);
    for (const auto& [key, value] : settings.get_ref<const Json::object_t&>()) {
      if (const std::optional<Plain> plain = PlainValueOf(value)) {
        // This call has a guard of its own, so a member that cannot be stored does not end the
        // loop.
        Save(key, *plain, true);
      } else {
        Log::Error("save data : value must be <string>,<int>,<float>,<double>,<Boolean> : {}",
                   value.type_name());
      }
    }
  });
}

}  // namespace lumen
