#pragma once

#include <gmock/gmock.h>

#include "device/push_setup.h"
#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "support/scene_test.h"

namespace lumen::test {

// An empty scene on a device with fresh stand-ins and no stored settings.
class DeviceTest : public SceneTest {
 protected:
  ~DeviceTest() override {
    Scene::Clear();
    PushSetup::isPushInitialized = false;
    PushSetup::OnMessage.Clear();
    PushSetup::OnToken.Clear();
    DeviceServices::Reset();
    Application::Close();
  }

  // Puts a fake in the place of one service.
  template <class Fake, class Service>
  static Fake& Replace(std::unique_ptr<Service>& service) {
    service = std::make_unique<Fake>();
    return static_cast<Fake&>(*service);
  }

  DeviceServices& device = DeviceServices::Get();
};

}  // namespace lumen::test
