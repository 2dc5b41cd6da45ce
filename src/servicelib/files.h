#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Texture;

// Files and pictures. A `path` is appended to the private folder's as it stands, so it begins with "/".
namespace Velora::Utils {

using TextureCallback = std::function<void(const std::shared_ptr<Texture>&)>;

// Null when there is no such file.
std::shared_ptr<Texture> LoadImageFile(const std::string& path);
// These two create or replace the file, and throw when they cannot.
void SaveFile(const std::string& path, std::string_view bytes);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// One download without a queue. A failure calls nothing.
Routine DownloadImage(std::string link, TextureCallback onDone);
RoutineHandle DownloadImage(const Ref<Component>& host, std::string link, TextureCallback onDone);

// Photographs this frame into the private folder and reports the file's full path.
Routine ScreenshotAndSave(std::function<void(const std::string&)> onDone);

// Deletes every stored setting.
void ClearPlayerPefs();

}  // namespace Velora::Utils
}  // namespace lumen
