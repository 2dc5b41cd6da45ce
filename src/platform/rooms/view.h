#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/rooms/client.h"
#include "platform/rooms/stream.h"
#include "platform/scene/component.h"

namespace lumen::rooms {

// A component's address in a room. Views with the same id on different phones exchange remote calls and
// streams; a view receives even while it or its components are disabled.
//
//   view = rooms::View::Add(*this, kTableView);
//   view->Register("SetPocket", this, &Table::SetPocket);   // void SetPocket(const rooms::Player& sender,
//   int) view->Call("SetPocket", opponent, 3);
class View : public Component {
 public:
  using SenderCheck = std::function<bool(const Player& sender)>;

  // Adds a view to the component's object. The id must be the same on every phone, and unique on each.
  static Ref<View> Add(Component& component, int id, Client& client = Client::Main());
  ~View() override;

  int Id() const { return id_; }

  // The method may take the sender as its first parameter; the others are the call's arguments. A call whose
  // arguments are of other types, or whose sender `accepts` turns down, is logged and dropped.
  template <class Host, class... Args>
  void Register(const std::string& name, Host* host, void (Host::*method)(const Player&, Args...),
                SenderCheck accepts = {}) {
    RegisterReceiver<std::decay_t<Args>...>(
        name, std::move(accepts), [host = Ref<Host>(host), method](const Player& sender, auto&... arguments) {
          if (host) ((*host).*method)(sender, std::move(arguments)...);
        });
  }

  template <class Host, class... Args>
  void Register(const std::string& name, Host* host, void (Host::*method)(Args...),
                SenderCheck accepts = {}) {
    RegisterReceiver<std::decay_t<Args>...>(
        name, std::move(accepts), [host = Ref<Host>(host), method](const Player&, auto&... arguments) {
          if (host) ((*host).*method)(std::move(arguments)...);
        });
  }

  // The arguments must have the receiver's very types: a double is no float. Outside a room, or to a player
  // who is null or absent, nothing is sent.
  template <class... Args>
  bool Call(const std::string& name, const Player& receiver, const Args&... arguments) {
    return Send(receiver.actorNumber, Target::others, name, ToValues(arguments...));
  }

  template <class... Args>
  bool Call(const std::string& name, const PlayerPtr& receiver, const Args&... arguments) {
    return receiver && Call(name, *receiver, arguments...);
  }

  template <class... Args>
  bool Call(const std::string& name, Target target, const Args&... arguments) {
    return Send(std::nullopt, target, name, ToValues(arguments...));
  }

  // Null until somebody is given the view; the master controls it meanwhile.
  PlayerPtr Owner() const;
  // Whether this phone controls the view. False outside a room.
  bool IsMine() const;
  bool RequestOwnership();
  // Only the phone that controls the view can give it away.
  bool TransferOwnership(const Player& owner);

  // Requests are granted without asking the listeners.
  bool allowsTakeover = false;

  // Has the method write the component's state at the stream rate where the view is controlled, and read it
  // everywhere else. Nothing is sent while nothing is written.
  template <class Observed>
  void Observe(Observed* observed, void (Observed::*serialize)(Stream&)) {
    observers_.push_back([observed = Ref<Observed>(observed), serialize](Stream& stream) {
      if (observed) ((*observed).*serialize)(stream);
    });
  }

 private:
  friend class Client;
  friend class NoticeHandler;

  struct Receiver {
    SenderCheck accepts;
    // False when the arguments do not fit.
    std::function<bool(const Player&, const Value::Array&)> invoke;
  };

  template <class... Args, class Function>
  void RegisterReceiver(const std::string& name, SenderCheck accepts, Function function) {
    receivers_[name] = {std::move(accepts), [function](const Player& sender, const Value::Array& values) {
                          std::tuple<Args...> typed;
                          const auto readAndCall = [&](Args&... arguments) {
                            if (!FromValues(values, arguments...)) return false;
                            function(sender, arguments...);
                            return true;
                          };
                          return std::apply(readAndCall, typed);
                        }};
  }

  bool Send(std::optional<int> receiver, Target target, const std::string& name, Value::Array arguments);
  void Receive(const Player& sender, const std::string& name, const Value::Array& arguments) const;
  void WriteStream();
  void ReadStream(const Value::Array& values) const;
  void Serialize(Stream& stream) const;

  Client* client_ = nullptr;
  int id_ = 0;
  std::map<std::string, Receiver> receivers_;
  std::vector<std::function<void(Stream&)>> observers_;
};

}  // namespace lumen::rooms
