#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lumen {

class Texture;

// A downloaded cue picture, as it is cached in the stored settings. The name and the link identify it.
struct DownloadedCue {
  // Logs and gives nothing for a damaged record.
  static std::optional<DownloadedCue> FromJson(std::string_view str);
  Json ToJson() const;

  bool Equals(std::string_view otherName, std::string_view otherLink) const {
    return name == otherName && link == otherLink;
  }
  bool operator==(const DownloadedCue& other) const { return Equals(other.name, other.link); }
  std::size_t Hash() const;

  std::string name;
  std::string link;
  std::shared_ptr<Texture> texture;  // May be null.
  // The texture as a PNG file, as it is stored: kept so that a save need not encode every picture again.
  // Empty until `Encode`.
  std::string png;

  // Fills `png` from the texture, when that is still to be done.
  void Encode();
};

}  // namespace lumen
