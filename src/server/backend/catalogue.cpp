#include "server/backend/catalogue.h"

#include <algorithm>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "server/backend/calendar.h"

namespace lumen::server {
namespace {

// The game's clock ticks as soon as it is set, and would take a shorter countdown for one that has run out.
constexpr int64_t kShortestCountdown = 2;

int64_t Countdown(Period period, int64_t now) {
  return std::max(period.SecondsLeft(now), kShortestCountdown);
}

bool IsPlainName(std::string_view name) {
  return !name.empty() &&
         name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string_view::npos;
}

}  // namespace

Json GetAppConfig(Call& call) {
  Json config = Member(call.settings, "appConfig");
  config["server_time"] = call.now;
  config["midnight_diff"] = Countdown(Period::Day(call.now), call.now);
  config["week_diff"] = Countdown(Period::Week(call.now), call.now);
  config["month_diff"] = Countdown(Period::Month(call.now), call.now);
  // A room service without an address of its own is the one beside this backend, as the games reach it.
  const BackendOptions& options = call.options;
  const std::string& host = options.roomsPublicHost.empty() ? call.host : options.roomsPublicHost;
  const int port = options.roomsPublicPort > 0 ? options.roomsPublicPort : options.roomsPort;
  for (Json& rooms : config["data"]["onlineServers"]) {
    if (!rooms.contains("server")) rooms.update({{"server", host}, {"port", port}});
  }
  return config;
}

Json GetServerTime(Call& call) { return {{"server_time", call.now}}; }

Json GetPlayerCounts(Call& call) {
  Json counts = Json::array();
  if (call.options.lobbyCounts) {
    for (const auto& lobby : call.options.lobbyCounts()) {
      counts.push_back({{"name", lobby.name}, {"count", lobby.playerCount}});
    }
  }
  return Json::array({{{"name", "ccu"}, {"data", counts}}});
}

// The standing offers begin anew every day.
Json GetOffers(Call& call) {
  call.Caller();
  Json offers = Member(call.settings, "offers");
  for (Json& offer : offers) {
    offer.emplace("start_date", 0);
    offer.emplace("end_date", 0);
    offer.emplace("real_end_date", Countdown(Period::Day(call.now), call.now));
  }
  return offers;
}

// The link names a picture in the data folder's "cues".
Json GetCueTexture(Call& call) {
  call.Caller();
  const std::string link = call.Text("link");
  const auto picture =
      IsPlainName(link) ? ReadFile(call.options.dataFolder / "cues" / (link + ".png")) : std::nullopt;
  if (!picture) throw Refusal(kNotFound, "texture not found");
  return {{"data", {{"texture", Base64Encode(*picture)}}}};
}

// The modes that the game plays: those it ships with, or the login's replacements where its catalogue takes
// them.
Json CatalogueModes(const Json& settings) {
  static const Json shipped = Assets::ReadSettings("GameConfig");
  const bool takesReplacements =
      shipped.value("allowOverride", false) && shipped.value("overrideModes", false);
  Json replacements = Json::array();
  for (const Json& element : Member(settings, "config")) {
    if (takesReplacements && JsonText(Member(element, "type")) == "mode") {
      const Json& record = Member(element, "data");
      replacements.push_back(record.is_string() ? ParseJson(JsonText(record)) : record);
    }
  }
  return replacements.empty() ? Member(shipped, "modes") : replacements;
}

// A match is paid by the mode of its name in this catalogue, whatever else the game says of it.
Json VerifyMatch(Call& call) {
  call.Caller();
  const Json name = Member(call.Object("mode"), "name");
  for (const Json& mode : CatalogueModes(call.settings)) {
    if (Member(mode, "name") == name) return {{"data", mode}};
  }
  throw Refusal(kForbidden, "no such mode");
}

}  // namespace lumen::server
