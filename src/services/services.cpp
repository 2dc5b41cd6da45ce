#include "services/services.h"

#include "device/native_bridge.h"
#include "platform/scene/scene.h"

namespace lumen {

Ref<Services> Services::instance() {
  if (!mInstance) {
    SceneObject& object = Scene::Add("Services");
    object.KeepAcrossScenes();
    object.Add<Services>().Initial();
  }
  return mInstance;
}

ServicesSetting& Services::setting() {
  std::optional<ServicesSetting>& setting = instance()->mSetting;
  if (!setting) setting = ServicesSetting::Load();
  return *setting;
}

Ref<NativeBridge> Services::AndroidServices() {
  Ref<NativeBridge>& bridge = instance()->mAndroidServices;
  if (!bridge) {
    bridge =
        Scene::Add("AndroidServices")
            .Add<NativeBridge>()
            .Init(setting().GetApiLink(RequestType::push), setting().GetApiLink(RequestType::pushConfirm),
                  ServicesSetting::Get<int>("notificationTimeInterval"));
  }
  return bridge;
}

void Services::Initial() { mInstance = this; }

}  // namespace lumen
