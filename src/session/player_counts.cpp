// The poll of the players online in each lobby, which the mode cards show.

#include "platform/core/record.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kPollSeconds = 20;

}  // namespace

void GameManager::RequestOnlineData() {
  // A direct call may come while a wait is still running; stopping it keeps that wait from
  // starting a second request.
  c_retryGetOnlineData.Stop();
  // No request goes out during a match or before the terms are accepted, but the wait starts
  // again, so polling resumes by itself.
  if (IsInMatch() || !IsAcceptTerms()) return ScheduleOnlineData();

  const auto onReply = [this](const Respond& reply) {
    try {
      ReadLobbyCounts(reply.data.value_or(""));
      uiManager->UpdateModesPlayersInfo();
    } catch (const std::exception& failure) {
      Log::Info("The player counts are unreadable: {}", failure.what());
    }
    // Runs after an unreadable reply too, since the catch above has ended the failure. The 20
    // seconds count from the reply, not from the request.
    ScheduleOnlineData();
  };
  Services::social().GetOnlineServersInfo(WhileAlive(this, onReply),
                                          WhileAlive(this, [this](const Respond&) { ScheduleOnlineData(); }));
}

void GameManager::ScheduleOnlineData() {
  c_retryGetOnlineData.Stop();
  c_retryGetOnlineData =
      MonoExtentions::Wait(uiManager, kPollSeconds, WhileAlive(this, [this] { RequestOnlineData(); }));
}

void GameManager::ReadLobbyCounts(const std::string& reply) {
  // Parsed before the list is cleared, so a reply that is no JSON array leaves the former counts
  // standing.
  const auto figures = ReadJson<std::vector<Json>>(ParseJson(reply));
  lobbiesData.clear();
  for (const Json& figure : figures) {
    if (ReadMember<std::string>(figure, "name") != "ccu") continue;
    // The list comes as an array, or as a text that holds one.
    const Json lobbies = ParseJson(JsonText(Member(figure, "data")));
    for (const Json& lobby : ReadJson<std::vector<Json>>(lobbies)) {
      lobbiesData.push_back({ReadMember<std::string>(lobby, "name"), ReadMember<int>(lobby, "count")});
    }
  }
}

}  // namespace lumen
