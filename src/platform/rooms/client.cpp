/*
 * Keeps one client's state machine, from disconnected through the master to a room and back.
 * Requests are accepted only in a fitting state, encoded and put in `unsent_`; `Flush` adds pings
 * and stream updates and hands them all to the connection. `Dispatch` takes received frames, lets
 * `NoticeHandler` apply them to the client's state and tell the listeners, then looks for a lost
 * connection. Closing clears everything that belonged to the old connection, so the client can be
 * opened again.
 */
#include "platform/rooms/client.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/rooms/connection.h"
#include "platform/rooms/notice_handler.h"
#include "platform/rooms/view.h"
#include "platform/rooms/wire/messages.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/time.h"

namespace lumen::rooms {
namespace {

constexpr double kPingInterval = 1;
// Callers try again at once, so a refused connection is reported no sooner than this.
constexpr double kShortestAttempt = 1;

Address DefaultNameServer() { return {Application::Server().host, Application::Server().port + 1}; }

bool DriveWithFrames(Client& client) {
  FrameLoop::onInput.Add(&client, &Client::Dispatch);
  FrameLoop::onFrameEnd.Add(&client, &Client::Flush);
  return true;
}

}  // namespace

Listener::~Listener() {
  if (heard_) heard_->RemoveListener(*this);
}

PlayerPtr Room::FindPlayer(int actorNumber) const {
  const auto found = std::ranges::find(players, actorNumber, &Player::actorNumber);
  return found == players.end() ? nullptr : *found;
}

// Both statics are initialised on the first call, in this order, so the frame loop is hooked up
// exactly once and to a finished client.
Client& Client::Main() {
  static Client client(Time::RealNow);
  [[maybe_unused]] static const bool isDriven = DriveWithFrames(client);
  return client;
}

// The connection gets the member `clock_`, not the parameter, which has been moved from by then.
// This relies on `clock_` being declared before `connection_`.
Client::Client(std::function<double()> clock)
    : clock_(std::move(clock)),
      connection_(std::make_unique<Connection>(clock_)),
      local_(std::make_shared<Player>()) {
  local_->isLocal = true;
}

// Listeners and views may outlive the client. Without this, a listener's destructor would call
// `RemoveListener` on a client that is gone.
Client::~Client() {
  for (Listener* listener : listeners_) listener->heard_ = nullptr;
  for (const auto& [id, view] : views_) view->client_ = nullptr;
}

// A listener hears one client at a time. Adding it again, even to the same client, first takes it
// out of the old list, so it is never listed twice.
void Client::AddListener(Listener& listener) {
  if (listener.heard_) listener.heard_->RemoveListener(listener);
  listener.heard_ = this;
  listeners_.push_back(&listener);
}

void Client::RemoveListener(Listener& listener) {
  if (std::erase(listeners_, &listener) > 0) listener.heard_ = nullptr;
}

void Client::Dispatch() {
  // The flag is cleared before the listeners run, so one that connects and disconnects again
  // during the callback cannot have its new state mixed up with this notice.
  if (std::exchange(owesDisconnectNotice_, false)) {
    Notify([](Listener& listener) { listener.OnDisconnected(DisconnectCause::byClientLogic); });
  }
  Poll();
  HandleNotices();
  // Comes last, so that frames received just now count as signs of life, and a goodbye that has
  // already closed the client is not reported a second time.
  if (const auto cause = FindFailure()) Fail(*cause);
}

void Client::Flush() {
  // Pings and streams are queued before `unsent_` is emptied, so they leave with this flush.
  // `Send` only queues as well; the closing `Poll` is what hands due frames to the socket.
  if (IsConnected()) KeepAlive();
  if (InRoom()) WriteStreams();
  for (Bytes& frame : std::exchange(unsent_, {})) connection_->Send(std::move(frame));
  Poll();
}

bool Client::Connect() {
  if (!settings.server.host.empty()) return Open(settings.server, settings.appId);
  return settings.useNameServer &&
         Open(nameServer.host.empty() ? DefaultNameServer() : nameServer, settings.appId);
}

bool Client::ConnectToMaster(const Address& server, const std::string& appId) { return Open(server, appId); }

void Client::Disconnect() {
  // Must be read before `Close` resets the state. The listeners are told by the next `Dispatch`.
  if (IsConnected()) owesDisconnectNotice_ = true;
  Close();
}

bool Client::JoinLobby(const std::string& name) {
  if (!IsOnMaster() || !Queue(wire::EncodeRequest(wire::JoinLobby{name}))) return false;
  // The client counts as outside any lobby until the answer arrives. Its name is compared with
  // `requestedLobby_`, so after asking for "a" and then "b", the answer for "a" is ignored.
  lobby_.reset();
  requestedLobby_ = name;
  return true;
}

bool Client::LeaveLobby() {
  if (!InLobby()) return false;
  lobby_.reset();
  return Queue(wire::EncodeRequest(wire::LeaveLobby()));
}

bool Client::CreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby) {
  return Enter(wire::Entry::create, name, options, lobby);
}

bool Client::JoinRoom(const std::string& name) { return Enter(wire::Entry::join, name); }

bool Client::JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby) {
  return Enter(wire::Entry::joinOrCreate, name, options, lobby);
}

bool Client::RejoinRoom(const std::string& name) { return Enter(wire::Entry::rejoin, name); }

bool Client::LeaveRoom() {
  if (!QueueInRoom(wire::EncodeRequest(wire::LeaveRoom()))) return false;
  // The room is gone at once, but no other can be entered until the service confirms and the state
  // returns to `onMaster`.
  state_ = State::leaving;
  ForgetRoom();
  return true;
}

bool Client::CloseRoom() { return QueueInRoom(wire::EncodeRequest(wire::CloseRoom())); }

bool Client::SetRoomProperties(const Properties& changes) {
  return QueueInRoom(wire::EncodeRequest(wire::SetRoomProperties{changes}));
}

void Client::SetPlayerProperties(const Properties& changes) {
  // Merged locally first, because `Enter` sends the whole set. While joining, that request has
  // already been encoded with the older values, so the changes are sent separately too.
  Merge(local_->properties, changes);
  if (InRoom() || state_ == State::joining) Queue(wire::EncodeRequest(wire::SetPlayerProperties{changes}));
}

bool Client::RaiseEvent(std::uint8_t code, const Bytes& content,
                        const std::optional<std::vector<int>>& receivers) {
  return QueueInRoom(wire::EncodeRequest(wire::SendEvent{receivers, {code, content}}));
}

// Counts from `Open`, so the time spent connecting is included once the connection is made.
int Client::ConnectionTime() const {
  return IsConnected() ? static_cast<int>((clock_() - openedAt_) * 1000) : 0;
}

Traffic Client::CurrentTraffic() const { return connection_->CurrentTraffic(); }

std::string Client::StatisticsText() const {
  if (!tuning.networkStatistics || !IsConnected()) return {};
  const Traffic traffic = CurrentTraffic();
  // At least one second, so that a young connection shows no inflated rate: 500 bytes after 0.25 s
  // read as 500 B/s, not 2000.
  const double seconds = std::max(1.0, clock_() - openedAt_);
  return fmt::format("in {:.0f} B/s, out {:.0f} B/s", static_cast<double>(traffic.bytesReceived) / seconds,
                     static_cast<double>(traffic.bytesSent) / seconds);
}

void Client::Poll() { connection_->Poll(); }

void Client::SetConditions(const Conditions& conditions) { connection_->conditions = conditions; }

void Client::Sever() { connection_->Sever(); }

bool Client::Open(const Address& server, const std::string& appId) {
  if (state_ != State::disconnected || server.host.empty()) return false;
  local_->userId = userId.empty() ? std::string(wire::kGuestPrefix) + SecureToken() : userId;
  const wire::Hello hello{.appId = appId,
                          .appVersion = settings.appVersion,
                          .userId = local_->userId,
                          .secret = secret.empty() ? Application::InstallationSecret("room-secret") : secret,
                          .wantsStatistics = settings.lobbyStatistics,
                          .token = token};
  state_ = State::connecting;
  // Silence is measured from here until the first frame. An older value could let the new attempt
  // time out at once.
  openedAt_ = lastHeard_ = clock_();
  connection_->Open(server);
  return Queue(wire::EncodeRequest(hello));
}

void Client::Close() {
  state_ = State::disconnected;
  connection_->Close();
  unsent_.clear();
  // A ping left over from this connection would keep ageing and make the next one look silent.
  // `pingSerial_` runs on, so serials are not reused.
  pingsUnderWay_.clear();
  nextPing_ = nextStream_ = 0;
  lobby_.reset();
  requestedLobby_.reset();
  ForgetRoom();
}

void Client::Fail(DisconnectCause cause) {
  // Closed before the listeners hear of it, so that one of them may connect again from within the
  // callback.
  Close();
  Notify([cause](Listener& listener) { listener.OnDisconnected(cause); });
}

// Whoever still holds the local player of that room keeps it as it was.
void Client::ForgetRoom() {
  if (!room_) return;
  room_.reset();
  local_ = std::make_shared<Player>(*local_);
  local_->actorNumber = kNoActor;
}

void Client::HandleNotices() {
  while (const std::optional<Bytes> frame = connection_->Receive()) {
    lastHeard_ = clock_();
    const std::optional<wire::Notice> notice = wire::DecodeNotice(*frame);
    // An unreadable frame ends this pass and severs the connection. Frames behind it stay queued,
    // and the loss is reported only when they have been taken.
    if (!notice) return connection_->Sever();
    NoticeHandler(*this).Handle(*notice);
  }
}

std::optional<DisconnectCause> Client::FindFailure() const {
  const double now = clock_();
  // A line that still brings frames, but only so late that a ping goes unanswered for as long, is as good
  // as silent: what the other players do reaches this one only that much later.
  const double heardAt =
      pingsUnderWay_.empty() ? lastHeard_ : std::min(lastHeard_, pingsUnderWay_.begin()->second);
  // The first ping in the map is the oldest, as serials ascend. With a timeout of 10000 ms, a ping
  // sent at 5.0 and still unanswered at 15.0 counts as silence, even if another frame came at
  // 14.9.
  const bool isSilent = (now - heardAt) * 1000 >= tuning.disconnectTimeoutMs;
  if (state_ == State::connecting) {
    const bool hasFailed = isSilent || (connection_->IsBroken() && now - openedAt_ >= kShortestAttempt);
    if (hasFailed) return DisconnectCause::exceptionOnConnect;
  } else if (IsConnected()) {
    if (connection_->IsBroken()) return DisconnectCause::exception;
    if (isSilent) return DisconnectCause::clientTimeout;
  }
  return std::nullopt;
}

void Client::KeepAlive() {
  const double now = clock_();
  if (now < nextPing_) return;
  nextPing_ = now + kPingInterval;
  // The time of sending serves twice: for the round trip when the pong comes, and for
  // `FindFailure` while it does not.
  pingsUnderWay_[++pingSerial_] = now;
  Queue(wire::EncodeRequest(wire::Ping{pingSerial_}));
}

void Client::WriteStreams() {
  const double now = clock_();
  if (now < nextStream_ || tuning.serializationRate <= 0) return;
  // At 10 a second, a stream due at 5.00 but written at 5.03 makes the next one due at 5.10, not
  // 5.13. After a pause until 9.00 the next is due at 9.00, so one follows at once instead of
  // forty.
  const double interval = 1.0 / tuning.serializationRate;
  // Keeps the rate whatever the frame rate, without making up for a long pause.
  nextStream_ = std::max(nextStream_, now - interval) + interval;
  for (const auto& [id, view] : views_) view->WriteStream();
}

// `JoinLobby`, `LeaveRoom` and `Enter` change the state only after this has accepted the frame, so
// a message that is too large leaves them where they were.
bool Client::Queue(Bytes frame) {
  if (frame.size() > wire::kRequestLimits.bytes) {
    Log::Error("A room message of {} bytes is too large to send", frame.size());
    return false;
  }
  unsent_.push_back(std::move(frame));
  return true;
}

bool Client::Enter(wire::Entry entry, const std::string& name, const RoomOptions& options,
                   const std::string& lobby) {
  const wire::EnterRoom request{entry, name, nickname, local_->properties, lobby, options};
  if (!IsOnMaster() || !Queue(wire::EncodeRequest(request))) return false;
  state_ = State::joining;
  return true;
}

void Client::Notify(const std::function<void(Listener&)>& callback) {
  // Goes through a copy, since callbacks may add or remove listeners. The live list is checked
  // before each call, because a listener removed meanwhile may be destroyed; one added meanwhile
  // waits for the next notice.
  for (Listener* listener : std::vector(listeners_)) {
    if (std::ranges::count(listeners_, listener) > 0)
      Guarded("A room listener", [&] { callback(*listener); });
  }
}

}  // namespace lumen::rooms
