#include "servicelib/downloaded_cue.h"

#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/render/texture.h"
#include "servicelib/utils.h"

namespace lumen {

std::optional<DownloadedCue> DownloadedCue::FromJson(std::string_view str) {
  std::optional<DownloadedCue> cue;
  Guarded("Reading a downloaded cue", [&] {
    const Json json = ParseJson(str);
    const std::string picture = Utils::Base64Decode(ReadMember<std::string>(json, "texture"));
    cue = {ReadMember<std::string>(json, "name"), ReadMember<std::string>(json, "link"),
           Utils::LoadImage(picture)};
  });
  return cue;
}

Json DownloadedCue::ToJson() const {
  return {
      {"name", name}, {"link", link}, {"texture", texture ? Utils::Base64Code(texture->EncodePng()) : ""}};
}

std::size_t DownloadedCue::Hash() const { return std::hash<std::string>()(name + '\n' + link); }

}  // namespace lumen
