#pragma once

#include <optional>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "services/services_setting.h"
#include "services/social.h"

namespace lumen {

class NativeBridge;

// The entry to the backend client. Its object, and so its settings, survive scene loads.
//
//   Services::social().GetOffers([shop](const Post::Respond& respond) { shop->Read(respond.ParseData()); });
class Services : public Component {
 public:
  // Made on first use.
  static Ref<Services> instance();
  // Read from the asset on first use.
  static ServicesSetting& setting();
  // A new client for one call.
  static Velora::Social social() { return {}; }
  // The native bridge, made and initialised on first use.
  static Ref<NativeBridge> AndroidServices();

  // Makes this component the instance.
  void Initial();

  static inline Ref<Services> mInstance;

 private:
  std::optional<ServicesSetting> mSetting;
  Ref<NativeBridge> mAndroidServices;
};

}  // namespace lumen
