/*
 * Finds the asset folder once and reads the files below it, as text or as parsed settings.
 * ReadFile reports a failure as an empty optional. ReadText adds a log line to that, and
 * ReadSettings ends in an exception.
 */
#include "platform/core/assets.h"

#include <fstream>
#include <sstream>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

std::filesystem::path FindAssetFolder() {
  const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // Climbs from the program's own folder. The root has no relative path, so the loop ends there
  // without looking in it.
  for (auto folder = programFolder; folder.has_relative_path(); folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder / "assets")) return folder / "assets";
  }
  return programFolder / "assets";
}

}  // namespace

std::filesystem::path Assets::Path(std::string_view relative) {
  static const std::filesystem::path folder = FindAssetFolder();
  return folder / relative;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
  std::optional<std::string> text = ReadFile(Path(relative));
  if (!text) Log::Error("Missing asset: {}", relative);
  return text;
}

Json Assets::ReadSettings(std::string_view name) {
  const std::string relative = fmt::format("settings/{}.json", name);
  std::optional<Json> settings = TryParseJson(ReadText(relative).value_or(""));
  if (!settings) throw JsonError(fmt::format("the asset {} cannot be read", relative));
  return std::move(*settings);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  // An empty file sets the fail bit of bytes, yet the result is still an empty string and not
  // nothing.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

}  // namespace lumen
