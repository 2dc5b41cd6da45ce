#include "platform/audio/audio_clip.h"

#include <filesystem>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

// The asset build writes every sound as 16-bit mono at 44.1 kHz, so a file's size gives its length.
constexpr std::uintmax_t kHeaderBytes = 44;
constexpr float kBytesPerSecond = 2 * 44100;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
  const std::filesystem::path path = Assets::Path("sounds/" + name + ".wav");
  std::error_code failure;
  const std::uintmax_t bytes = std::filesystem::file_size(path, failure);
  if (failure || bytes < kHeaderBytes) {
    Log::Error("Missing asset: sounds/{}", name);
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, path, static_cast<float>(bytes - kHeaderBytes) / kBytesPerSecond);
}

}  // namespace lumen
