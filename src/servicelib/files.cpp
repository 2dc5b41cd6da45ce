/*
 * Reads and writes files in the application's data folder, and runs two routines that end in a
 * callback: a plain picture download and a screenshot. Relative names go through one helper that
 * builds the full path, while the screenshot passes its finished path straight to the writer.
 */
#include "servicelib/files.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "platform/core/assets.h"
#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "platform/http/http_client.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "servicelib/utils.h"

namespace lumen::Velora::Utils {
namespace {

std::filesystem::path PrivatePath(const std::string& path) {
  // Joined as text on purpose: the path operator would take a `path` that begins with "/" as
  // absolute and drop the folder.
  return Application::DataFolder().string() + path;
}

std::string ScreenshotName() {
  const std::tm now = StampToDateTime(Time::UnixNow());
  // Twelve-hour clock: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
  const int clockHour = (now.tm_hour + 11) % 12 + 1;
  return fmt::format("[{0:02}-{1:02}-{2:02}-{1:02}].jpg", clockHour, now.tm_min, now.tm_sec);
}

}  // namespace

std::shared_ptr<Texture> LoadImageFile(const std::string& path) {
  if (path.empty()) return nullptr;
  const std::optional<std::string> bytes = ReadFile(PrivatePath(path));
  return bytes ? LoadImage(*bytes) : nullptr;
}

void SaveFile(const std::string& path, std::string_view bytes) { WriteFile(PrivatePath(path), bytes); }

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << bytes;
  // Closing flushes the buffer, so the test below also catches a write that fails only now, as on
  // a full disk.
  stream.close();
  if (!stream) throw std::runtime_error("Cannot write " + file.string());
}

Routine DownloadImage(std::string link, TextureCallback onDone) {
  const std::shared_ptr<HttpTransfer> transfer = HttpClient::Send({.url = link});
  while (!transfer->IsDone()) co_await NextFrame();
  if (transfer->Response().IsError()) co_return;
  if (const auto texture = Texture::Decode(transfer->Response().body)) onDone(texture);
}

RoutineHandle DownloadImage(const Ref<Component>& host, std::string link, TextureCallback onDone) {
  return host->Start(DownloadImage(std::move(link), std::move(onDone)));
}

Routine ScreenshotAndSave(std::function<void(const std::string&)> onDone) {
  // The capture must wait until the frame has been drawn.
  co_await EndOfFrame();
  const std::filesystem::path file = Application::DataFolder() / ScreenshotName();
  WriteFile(file, Screen::Capture().EncodePng());
  co_await EndOfFrame();
  onDone(file.string());
}

void ClearPlayerPefs() { Preferences::Clear(); }

}  // namespace lumen::Velora::Utils
