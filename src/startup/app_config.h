#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"

namespace lumen {

// A room service that matchmaking may choose.
struct OnlineServer {
  static const FieldTable<OnlineServer>& Fields();

  bool active = false;
  std::string id{};  // The application id to use there.
  bool useNameServer = true;
  std::string version = "1.0";
  std::string fixedRegion = "eu";
  std::vector<std::string> excludeRegions{};  // Countries whose players must not use it.
  std::string server{};
  int port = 0;
  std::string protocol = "Tcp";
  // Seconds that a dropped player keeps the seat there, and may come back in; nought leaves
  // `MatchMaking::playerTimeout` in force.
  int playerTimeout = 0;
};

// What the backend says at every start: whether the game is open, which versions are current, and its time.
// Many members are only carried along. Also `Startup::AppConfig`; the latest is `Config::serverConfig`.
struct AppConfig {
  // The game's page and state in one market.
  struct MarketLink {
    static const FieldTable<MarketLink>& Fields();

    std::string type{};  // A `Market` name, in any case.
    std::string link{};
    std::string version{};  // While this is empty, only the link counts.
    bool isActive = true;
    bool isForce = false;
    std::vector<std::string> deprecatedVersions{};
  };

  // The switches, lists, links and notices.
  struct Data {
    static const FieldTable<Data>& Fields();

    std::string inactive_notice;
    std::string inactive_notice_fa;
    bool active_android = false;
    bool option = false;  // Show `ads_notice`.
    std::vector<std::string> ios_force_list;
    std::string force_update_notice;
    std::string force_update_notice_fa;
    bool force_android = false;
    bool force_ios = false;
    bool active_ios = false;
    std::string android_app_link;
    std::string ios_link;
    std::string android_link;
    std::vector<std::string> force_list;
    std::string ios_app_link;
    std::string banner;
    std::string ads_notice;
    std::string ads_notice_fa;
    std::vector<MarketLink> markets;
    std::vector<OnlineServer> onlineServers;
  };

  // Where the backend sees the player.
  struct Country {
    static const FieldTable<Country>& Fields();

    std::string country_short;
    std::string ip;
    std::string country_long;
  };

  // Throws unless the text is a JSON object.
  static std::shared_ptr<AppConfig> FromJson(std::string_view json);
  std::string ToJson() const;
  static const FieldTable<AppConfig>& Fields();

  bool force = false;
  std::string product_id;
  std::string android_version;
  std::string ios_version;
  Data data;
  std::string database;
  std::string version;
  Country country;
  bool active = false;
  // All four in seconds; the last three are what is left of the month, the day and the week.
  std::int64_t server_time = 0;
  std::int64_t month_diff = 0;
  std::int64_t midnight_diff = 0;
  std::int64_t week_diff = 0;
  std::string changes;
  std::string changes_fa;
};

}  // namespace lumen
