#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lumen {

// The built assets: the folder "assets" beside the program, or beside a folder above it.
class Assets {
 public:
  static std::filesystem::path Path(std::string_view relative);

  // A missing asset is logged as an error.
  static std::optional<std::string> ReadText(std::string_view relative);

  // The settings asset settings/NAME.json. Throws, naming it, when it is missing or not JSON.
  static Json ReadSettings(std::string_view name);
};

// A whole file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace lumen
