/*
 * Ties a component's view to the room its client is in. Calls, ownership requests and written
 * streams leave as encoded requests queued on the client, while `Receive` and `ReadStream` hand
 * incoming ones to the registered receivers and observers. The client's `views_` and the view's
 * `client_` point at each other and must change together; a view without a client sends nothing
 * and is not controlled here.
 */
#include "platform/rooms/view.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/rooms/wire/messages.h"
#include "platform/scene/scene_object.h"

namespace lumen::rooms {
namespace {

void LogDropped(const Player& sender, const std::string& name, std::string_view reason) {
  Log::Warning("Dropped the remote call \"{}\" from player {}: {}", name, sender.actorNumber, reason);
}

}  // namespace

Ref<View> View::Add(Component& component, int id, Client& client) {
  // Checked before the component is added, so a bad id throws and leaves the object unchanged.
  if (id < 1 || id > kLargestViewId) throw std::invalid_argument(fmt::format("{} is no view id", id));
  Ref<View> view = component.object().Add<View>();
  view->id_ = id;
  view->client_ = &client;
  // The view of a scene that is on its way out makes room for its successor.
  if (View* previous = std::exchange(client.views_[id], &*view)) previous->client_ = nullptr;
  return view;
}

View::~View() {
  // A view that was replaced has lost its client, so it does not erase its successor's entry under
  // the same id.
  if (client_) client_->views_.erase(id_);
}

PlayerPtr View::Owner() const {
  const Room* room = client_ ? client_->CurrentRoom() : nullptr;
  if (!room || !room->viewOwners.contains(id_)) return nullptr;
  return room->FindPlayer(room->viewOwners.at(id_));
}

bool View::IsMine() const {
  const PlayerPtr owner = Owner();
  // The master controls only views without an owner; another player's view is not the master's.
  return owner ? owner->isLocal : client_ && client_->IsMaster();
}

bool View::RequestOwnership() {
  return client_ && client_->QueueInRoom(wire::EncodeRequest(wire::RequestOwnership{id_}));
}

bool View::TransferOwnership(const Player& owner) {
  // `IsMine` is true only with a client, so the pointer needs no check of its own.
  return IsMine() &&
         client_->QueueInRoom(wire::EncodeRequest(wire::TransferOwnership{id_, owner.actorNumber}));
}

bool View::Send(std::optional<int> receiver, Target target, const std::string& name, Value::Array arguments) {
  const Room* room = client_ ? client_->CurrentRoom() : nullptr;
  if (!room || (receiver && !room->FindPlayer(*receiver))) return false;
  return client_->Queue(
      wire::EncodeRequest(wire::SendCall{receiver, target, {id_, name, std::move(arguments)}}));
}

void View::Receive(const Player& sender, const std::string& name, const Value::Array& arguments) const {
  const auto entry = receivers_.find(name);
  if (entry == receivers_.end()) return LogDropped(sender, name, "no such call");
  // A copy, since the receiver may register calls anew.
  Guarded(name, [&, receiver = entry->second] {
    if (receiver.accepts && !receiver.accepts(sender)) return LogDropped(sender, name, "not theirs to make");
    if (!receiver.invoke(sender, arguments)) LogDropped(sender, name, "wrong arguments");
  });
}

void View::WriteStream() {
  if (observers_.empty() || !IsMine()) return;
  Stream stream;
  Serialize(stream);
  if (!stream.Values().empty())
    client_->QueueInRoom(wire::EncodeRequest(wire::StreamUpdate{id_, stream.Values()}));
}

void View::ReadStream(const Value::Array& values) const {
  Stream stream(values);
  Serialize(stream);
}

// All observers share one stream and its position: if the first writes two values, the second
// starts at the third, so the order of registration must match on every phone. The loop runs over
// a copy because an observer may register another.
void View::Serialize(Stream& stream) const {
  for (const auto& observer : std::vector(observers_))
    Guarded("A stream observer", [&] { observer(stream); });
}

}  // namespace lumen::rooms
