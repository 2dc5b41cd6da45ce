#include "startup/version_check.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "startup/app_config.h"

namespace lumen {
namespace {

using ReadNumber = std::optional<std::int16_t>;

ReadNumber ReadVersion(const std::string& text) {
  const ReadNumber number = VersionNumber(text);
  if (!number) Log::Warning("Cannot read the version \"{}\"", text);
  return number;
}

const AppConfig::MarketLink* FindMarket(const AppConfig& config, Market market) {
  for (const AppConfig::MarketLink& entry : config.data.markets) {
    if (EqualsIgnoreCase(entry.type, EnumName(market))) return &entry;
  }
  return nullptr;
}

bool IsPlatformOpen(const AppConfig& config, DeviceKind device) {
  if (!config.active || device == DeviceKind::other) return false;
  return device == DeviceKind::iPhone ? config.data.active_ios : config.data.active_android;
}

bool IsListed(const AppConfig& config, const BuildInfo& build) {
  const auto& list = build.device == DeviceKind::iPhone ? config.data.ios_force_list : config.data.force_list;
  return std::ranges::find(list, build.version) != list.end();
}

bool IsOutdated(const AppConfig& config, const BuildInfo& build, const AppConfig::MarketLink* market) {
  ReadNumber android = ReadVersion(config.android_version);
  ReadNumber ios = ReadVersion(config.ios_version);
  const ReadNumber own = ReadVersion(build.version);
  if (const ReadNumber inMarket = market ? ReadVersion(market->version) : std::nullopt)
    android = ios = inMarket;
  Log::Info("android vrsion: {} ios version: {} app version: {}", android.value_or(0), ios.value_or(0),
            own.value_or(0));

  const ReadNumber current = build.device == DeviceKind::iPhone ? ios : android;
  return own && current && *own < *current;
}

// `market` is null unless its entry has a say.
ConfigVerdict::Kind Decide(const AppConfig& config, const BuildInfo& build,
                           const AppConfig::MarketLink* market) {
  using enum ConfigVerdict::Kind;
  const bool isOutdated = IsOutdated(config, build, market);
  if (!IsPlatformOpen(config, build.device) || (market && !market->isActive)) return closed;
  if (IsListed(config, build) || (market && market->isForce)) return mustUpdate;
  if (isOutdated) return mayUpdate;
  return config.data.option ? notice : open;
}

}  // namespace

std::optional<std::int16_t> VersionNumber(std::string_view version) {
  return ParseNumber<std::int16_t>(ReplaceAll(version, ".", ""));
}

ConfigVerdict JudgeBuild(const AppConfig& config, const BuildInfo& build) {
  const AppConfig::MarketLink* market = FindMarket(config, build.market);
  return {.kind = Decide(config, build, market && !market->version.empty() ? market : nullptr),
          .storeLink = market ? market->link : config.data.android_app_link};
}

}  // namespace lumen
