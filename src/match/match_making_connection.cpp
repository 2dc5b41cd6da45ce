// Matchmaking's connection: choosing a server, connecting, and the window for a rejoin.

#include <algorithm>

#include "config/config.h"
#include "match/match_making.h"
#include "match/view_ids.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "platform/rooms/view.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "startup/app_config.h"

namespace lumen {
namespace {

using rooms::Client;
using rooms::DisconnectCause;

// One match with the signed-in player's country is enough to exclude the server, whatever the case
// of the letters.
bool ExcludesPlayer(const OnlineServer& entry) {
  return std::ranges::any_of(entry.excludeRegions, [](const std::string& country) {
    return EqualsIgnoreCase(country, SignedInProfile().data.country);
  });
}

// Works on its own copy of the settings, so defaultSetting stays unchanged. Fields not set here,
// such as lobbyStatistics, keep their default values.
rooms::Settings WithServer(rooms::Settings settings, const OnlineServer& entry) {
  settings.appId = entry.id;
  settings.appVersion = entry.version;
  settings.useNameServer = entry.useNameServer;
  settings.fixedRegion = entry.fixedRegion;
  settings.server = {entry.server, entry.port};
  settings.protocol = StringExtentions::ToEnum<rooms::Protocol>(entry.protocol);
  return settings;
}

// OnDisconnected moves on to the next server for these causes only. Any other cause, such as a
// deliberate disconnect, keeps the current one.
bool IsTheServersFault(DisconnectCause cause) {
  return cause == DisconnectCause::exceptionOnConnect || cause == DisconnectCause::exception ||
         cause == DisconnectCause::serverFull;
}

}  // namespace

void MatchMaking::OnCreate() {
  // Runs before AddListener, so a disconnect reported during its Disconnect call does not reach
  // OnDisconnected, which would overwrite the stored disconnect time.
  Initial();
  view_ = rooms::View::Add(*this, kMatchMakingView);
  view_->Register("ReadyupGame", this, &MatchMaking::ReadyupGame);
  Client::Main().AddListener(*this);
  for (MatchMakingCallback* receiver : Scene::FindAll<MatchMakingCallback>())
    receivers.emplace_back(receiver);
}

void MatchMaking::Initial() {
  instance = this;
  Client& client = Client::Main();
  // connectionTimeOut is in seconds. The cast comes before the multiplication, so part of a second
  // is dropped: 7.5 would give 7000.
  const int timeout = static_cast<int>(connectionTimeOut) * 1000;
  client.tuning = {.disconnectTimeoutMs = timeout,
                   .serializationRate = sendRateOnSerialize,
                   .networkStatistics = NetworkStatisticsEnabled,
                   .sendRate = sendRate,
                   .backgroundKeepAliveSeconds = timeout,
                   .maximumTransferUnit = Mtu,
                   .checksum = CrcCheckEnabled,
                   .floatThreshold = minfloatDeltaChange,
                   .vectorThreshold = minVectorDeltaChange,
                   .rotationThreshold = minQuaternionDeltaChange};
  client.settings.lobbyStatistics = true;
  client.Disconnect();
  // Taken after lobbyStatistics is switched on, because ChooseSettings builds each connection's
  // settings from this copy.
  defaultSetting = client.settings;
}

// Filters the configured servers anew on each call. nextServer counts in the filtered list: with A
// inactive and B and C usable, index 0 is B. Before the configuration is there, the list is empty.
std::vector<OnlineServer> MatchMaking::OnlineServers() const {
  const std::shared_ptr<AppConfig>& config = GameManager::Config().serverConfig;
  if (!config) return {};
  std::vector<OnlineServer> entries = config->data.onlineServers;
  std::erase_if(entries, [](const OnlineServer& entry) { return !entry.active || ExcludesPlayer(entry); });
  return entries;
}

std::optional<OnlineServer> MatchMaking::CurrentServer() const {
  const std::vector<OnlineServer> entries = OnlineServers();
  // The filtered list can be empty or shorter than when the index was set. ChooseSettings then
  // falls back to defaultSetting.
  if (nextServer >= std::ssize(entries)) return std::nullopt;
  return entries[nextServer];
}

// A positive timeout of the current server wins over the general one. The same value sets how long
// a room holds a seat and how long CheckForRejoin allows a return, so the two agree while the
// server stays the same.
int MatchMaking::PlayerTimeout() const {
  const std::optional<OnlineServer> entry = CurrentServer();
  return entry && entry->playerTimeout > 0 ? entry->playerTimeout : playerTimeout;
}

// Wraps to the first server past the end: with three servers, index 2 + 1 = 3 becomes 0.
void MatchMaking::SetNextServer(int index) { nextServer = index < std::ssize(OnlineServers()) ? index : 0; }

void MatchMaking::SwitchOnline() {
  if (Client::Main().IsConnectedAndReady()) return;
  Reconnect([this] { TellReceivers(&IMatchMakingCallback::OnConnect); });
}

void MatchMaking::SwitchOnline(const Callback& onStart, Callback onConnect) {
  if (Client::Main().IsConnectedAndReady()) {
    // Already connected, so onConnect runs at once and onStart is skipped.
    if (onConnect) onConnect();
    return;
  }
  if (onStart) onStart();
  Reconnect(std::move(onConnect));
}

void MatchMaking::Disconnect() {
  // Cleared before disconnecting, so that callbacks of the old connection do not run when the next
  // one reaches the master.
  onConnect = onReady = nullptr;
  Client::Main().LeaveLobby();
  Client::Main().Disconnect();
}

// The callback travels as an argument because Disconnect clears onConnect. Connect stores it
// afterwards.
void MatchMaking::Reconnect(Callback onConnected) {
  Disconnect();
  // Stops an earlier attempt, which might still be waiting to time out and would then start a
  // connection of its own.
  c_connect.Stop();
  c_connect = Start(Connect(std::move(onConnected)));
}

Routine MatchMaking::Connect(Callback onconnect) {
  Client& client = Client::Main();
  Log::Info("MM.Log : Trying connect to master...{}  {}", BoolText(client.IsConnected()),
            BoolText(client.IsConnectedAndReady()));
  onConnect = std::move(onconnect);
  client.settings = ChooseSettings();
  const bool isAccepted = useServer ? client.ConnectToMaster({server, serverPort}, appID) : client.Connect();
  // Accepted means only that the attempt has begun. Its outcome arrives in OnConnectedToMaster or
  // OnDisconnected; the wait below is for a refused attempt, which is then repeated.
  if (isAccepted) co_return;

  co_await WaitSeconds(connectionTimeOut);
  Log::Info("MM.Log : Timeout happend");
  TellReceivers(&IMatchMakingCallback::OnTimeout);
  SwitchOnline();
}

rooms::Settings MatchMaking::ChooseSettings() const {
  const std::optional<OnlineServer> entry = CurrentServer();
  if (!entry) {
    Log::Info("MM.Log: Connecting to default server...");
    return defaultSetting;
  }
  Log::Info("MM.Log: Connecting to selected server: {} {}", entry->fixedRegion, entry->server);
  return WithServer(defaultSetting, *entry);
}

void MatchMaking::OnConnected() { Log::Info("MM.Log : connected"); }

void MatchMaking::OnConnectedToMaster() {
  Log::Info("MM.Log :connected to master");
  c_connect.Stop();
  RunAndClear(onConnect);
  RunAndClear(onReady);
  // Leaving a room brings the client back to the master, and only there can it enter a lobby
  // again. So onLeaveRoom runs here and not in OnLeftRoom.
  RunAndClear(onLeaveRoom);
}

void MatchMaking::OnDisconnected(DisconnectCause cause) {
  Log::Info("MM.Log : disconnected: {}", EnumName(cause));
  StoreDisconnectTime();
  TellReceivers(&IMatchMakingCallback::OnDisconnect, cause);
  // Only the index changes here; the next Connect picks the server up through ChooseSettings.
  if (IsTheServersFault(cause)) SetNextServer(nextServer + 1);
}

void MatchMaking::OnFocus(bool hasFocus) {
  // The system may end an app in the background without a quit notice, so the time is stored as
  // soon as the player turns away.
  if (!hasFocus) StoreDisconnectTime();
}

void MatchMaking::OnPause(bool paused) {
  if (paused) StoreDisconnectTime();
}

void MatchMaking::OnQuit() {
  StoreDisconnectTime();
  Disconnect();
  if (logdeep) Log::Info("MM.Log : Game shuting down");
}

void MatchMaking::StoreDisconnectTime() const {
  const std::string now = fmt::format("{}", Time::UnixNow());
  if (logdeep) Log::Info("MM.Log : disconnect in : {}", now);
  Preferences::SetText(kDisconnectTimeKey, now);
}

void MatchMaking::ForgetRoom() {
  for (const char* key : {kRoomKey, kLobbyKey, kDisconnectTimeKey}) Preferences::Remove(key);
}

// Needs a stored room, a readable time and an age below the timeout: with 60 seconds, 59 passes
// and 60 does not. A failed check also erases the stored room, so the call is not a mere query.
bool MatchMaking::CheckForRejoin() {
  const std::optional<double> lostAt = ParseNumber<double>(Preferences::GetText(kDisconnectTimeKey));
  if (Preferences::Has(kRoomKey) && lostAt && Time::UnixNow() - *lostAt < PlayerTimeout()) {
    Log::Info(StringExtentions::Cyne("Rejoin is Available"));
    return true;
  }
  ForgetRoom();
  return false;
}

// Leaves the stored keys alone, and gives false when no time is stored. It is therefore not simply
// the opposite of CheckForRejoin.
bool MatchMaking::IsSeatTimeOver() const {
  const std::optional<double> lostAt = ParseNumber<double>(Preferences::GetText(kDisconnectTimeKey));
  return lostAt && Time::UnixNow() - *lostAt >= PlayerTimeout();
}

void MatchMaking::Rejoin(const std::string& roomName, Callback onJoin, ErrorCallback onFail) {
  // A refused request reports at once and leaves the callbacks of any earlier join as they were.
  if (!Client::Main().RejoinRoom(roomName)) {
    if (onFail) onFail("join failed");
    return;
  }
  onJoinRoom = [this, onJoin = std::move(onJoin)] {
    // OnJoinedRoom has just cleared the flag. Setting it keeps a late ReadyupGame call from
    // announcing the match a second time.
    isReadied_ = true;
    if (onJoin) onJoin();
  };
  onJoinFail = std::move(onFail);
}

}  // namespace lumen
