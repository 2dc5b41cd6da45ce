#pragma once

#include "platform/host/device_services.h"

namespace lumen {

// Each fills in its share of the services with the desktop's local stand-ins.
void InstallLocalPush(DeviceServices& services);
void InstallLocalAds(DeviceServices& services);
void InstallJournalingServices(DeviceServices& services);

}  // namespace lumen
