#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

// The stored settings: texts, integers and floats by key. Each write is committed before it returns, so a
// process killed at any moment finds the old or the new value. A key holds one value of one type; reading it
// as another type gives the fallback. Main thread only.
class Preferences {
 public:
  // A file that cannot be read is set aside under a new name, with a log line, and a fresh one is begun.
  // Until a file is opened the values live in memory, which is what unit tests use.
  static void Open(const std::filesystem::path& file);
  // Goes back to an empty store in memory.
  static void Close();

  static bool Has(std::string_view key);
  static std::vector<std::string> Keys();

  static std::optional<std::string> FindText(std::string_view key);
  static std::string GetText(std::string_view key, std::string_view fallback = "");
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);

  static void SetText(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);

  static void Remove(std::string_view key);
  static void Clear();
};

}  // namespace lumen
