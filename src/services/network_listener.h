#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// Probes the backend at a steady rate and tells the listeners when it comes or goes. It starts out
// "connected", so a backend that is always there causes no call.
class NetworkListener : public Component {
 public:
  // Listeners outlive scenes, so they act on shared state and not on fields of their own.
  class IWebConnectionListener {
   public:
    virtual ~IWebConnectionListener() = default;
    virtual void IsConnect(bool isConnect) = 0;
  };

  // Made on first use, in the current scene.
  static Ref<NetworkListener> instance();

  // Gives a listener class its one object; registering it again changes nothing.
  template <typename Listener>
  static void Register() {
    if (std::ranges::none_of(iweb, [](const auto& known) { return typeid(*known) == typeid(Listener); })) {
      iweb.push_back(std::make_shared<Listener>());
    }
  }

  // Whether the device reports any network. The answer is also logged.
  static bool IsConnected();

  // Probes at once, and then `updateRate` seconds of game time after each answer.
  void StartWebConnectionListener(int updateRate, const std::string& url);
  // Watches the device's own report instead of the backend.
  Routine WebConnectionListener(int updateRate);
  // The game has just reached the services by other means. A probe already on its way may have been sent
  // into the outage that is now over, so its answer is dropped, and the state is "connected" again without
  // telling anyone.
  void OnConnectionProven();

  static inline std::vector<std::shared_ptr<IWebConnectionListener>> iweb;

  std::string conncetionTestLink;
  bool isConneced = true;

 private:
  Routine Probe(int updateRate);
  void SetConnected(bool connected);

  static inline Ref<NetworkListener> instance_;

  // Real seconds of the last proof of a connection; probes sent before it are not heard.
  double provenAt_ = -1;

  RoutineHandle c_con;
};

}  // namespace lumen
