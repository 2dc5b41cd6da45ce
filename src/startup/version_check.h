#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/application.h"
#include "services/store.h"

namespace lumen {

struct AppConfig;

// The facts of a build that the application config judges.
struct BuildInfo {
  DeviceKind device = DeviceKind::android;
  std::string version;
  Market market = Market::none;
};

// What the application config means for a build.
struct ConfigVerdict {
  enum class Kind { closed, mustUpdate, mayUpdate, notice, open };

  Kind kind = Kind::open;
  std::string storeLink;
};

// Versions compare as numbers with their dots removed, as the backend's lists expect: 1.1 is older
// than 1.0.9. One that cannot be read is logged and never counts as newer.
ConfigVerdict JudgeBuild(const AppConfig& config, const BuildInfo& build);

// The number that a version compares as; nothing when the text is not one.
std::optional<std::int16_t> VersionNumber(std::string_view version);

}  // namespace lumen
