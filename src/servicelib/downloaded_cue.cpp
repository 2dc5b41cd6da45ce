/*
 * Converts a cue picture between its JSON record and a decoded texture, and carries the file's
 * bytes along so that saving can skip the encoder.
 */
#include "servicelib/downloaded_cue.h"

#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/render/texture.h"
#include "servicelib/download_manager.h"
#include "servicelib/utils.h"

namespace lumen {

std::optional<DownloadedCue> DownloadedCue::FromJson(std::string_view str) {
  std::optional<DownloadedCue> cue;
  Guarded("Reading a downloaded cue", [&] {
    const Json json = ParseJson(str);
    std::string picture = Utils::Base64Decode(ReadMember<std::string>(json, "texture"));
    // Nothing larger is ever downloaded, so a larger picture here is damage, and is not decoded.
    std::shared_ptr<Texture> texture = Utils::LoadImage(picture, DownloadManager::kLongestSide);
    // The bytes just read become `png`, so writing this cue again need not encode the texture.
    cue = {ReadMember<std::string>(json, "name"), ReadMember<std::string>(json, "link"), std::move(texture),
           std::move(picture)};
  });
  return cue;
}

Json DownloadedCue::ToJson() const {
  // Stored bytes win over the texture; with neither, empty bytes are coded.
  const std::string stored = !png.empty() || !texture ? png : texture->EncodePng();
  return {{"name", name}, {"link", link}, {"texture", Utils::Base64Code(stored)}};
}

void DownloadedCue::Encode() {
  if (png.empty() && texture) png = texture->EncodePng();
}

// The line break keeps "ab" + "c" apart from "a" + "bc".
std::size_t DownloadedCue::Hash() const { return std::hash<std::string>()(name + '\n' + link); }

}  // namespace lumen
