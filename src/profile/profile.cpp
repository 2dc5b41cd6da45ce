/*
 * Changes the wallet in memory and reports each change, looks up the player's club and hands the
 * player's identity to the room client. Each wallet method alters its balance first and then calls
 * `ReportHistory`, where the type and not a sign tells giving from taking.
 */
#include "profile/profile.h"

#include <fmt/chrono.h>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

// Needs a game manager with a profile in place, as both pointers are followed unchecked.
Profile& SignedInProfile() { return *GameManager::instance->profile; }

bool Profile::IsMine() const { return *this == SignedInProfile(); }

// Only the first group counts as the player's club, here and in the two methods below. The result
// is a copy.
std::optional<Group::GroupData> Profile::MyGroup() const {
  return group.groups.empty() ? std::nullopt : std::optional(group.groups.front());
}

std::string Profile::ClubID() const { return group.groups.empty() ? "" : group.groups.front().id; }

std::string Profile::ClubName() const { return group.groups.empty() ? "No Club" : group.groups.front().name; }

void Profile::SetRoomPlayer() const {
  Log::Info("id = " + StringExtentions::Cyne(client_id));
  Log::Info("name = " + StringExtentions::Cyne(name.value_or("")));
  rooms::Client::Main().userId = client_id;
  rooms::Client::Main().token = token;
}

// `shared_from_this` throws when no shared pointer owns the profile, so this cannot be called on
// one held by value.
void Profile::OpenUIPofile() { UIManager::instance->OpenProfilePopup(shared_from_this()); }

// Static, as it reads nothing from a profile. The record travels as compact JSON text, with the
// month first in its date.
void Profile::ReportHistory(const std::string& type, std::int64_t count, std::string_view from) {
  const std::string date =
      fmt::format("{:%m/%d/%Y %H:%M:%S}", Velora::Utils::StampToDateTime(Time::UnixNow()));
  const Json record{{"count", count}, {"from", from}, {"date", date}};
  Services::social().UpdateClientHistory(type, CompactJson(record));
}

void Profile::AddScore(std::int64_t count, std::string_view from) {
  score += count;
  ReportHistory("add_score", count, from);
}

// Both counters move by the same amount, so a gap between them stays: 500 and 480 become 600 and
// 580 after adding 100.
void Profile::AddCoin(std::int64_t count, std::string_view from) {
  validated_coins += count;
  coin += count;
  ReportHistory("add_coin", count, from);
}

// `count` is the amount to remove, given as a positive number: 30 lowers both counters by 30 and
// is reported as 30.
void Profile::TakeCoin(std::int64_t count, std::string_view from) {
  validated_coins -= count;
  coin -= count;
  ReportHistory("take_coin", count, from);
}

void Profile::AddCash(std::int64_t count, std::string_view from) {
  cash += count;
  ReportHistory("add_cash", count, from);
}

void Profile::TakeCash(std::int64_t count, std::string_view from) {
  cash -= count;
  ReportHistory("take_cash", count, from);
}

// Scratch cards and spins are counted inside `data` and so are written with its full JSON, unlike
// coins and cash.
void Profile::AddScratch(int count, std::string_view from) {
  data.scratchCount += count;
  ReportHistory("add_scratch", count, from);
}

void Profile::TakeScratch(int count, std::string_view from) {
  data.scratchCount -= count;
  ReportHistory("take_scratch", count, from);
}

void Profile::AddSpin(int count, std::string_view from) {
  data.spinCount += count;
  ReportHistory("add_spin", count, from);
}

void Profile::TakeSpin(int count, std::string_view from) {
  data.spinCount -= count;
  ReportHistory("take_spin", count, from);
}

}  // namespace lumen
