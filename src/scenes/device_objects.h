#pragma once

namespace lumen {

// The managers of the device: sound with its sources and clips, ads with their networks, and push messaging.
void BuildDeviceObjects();

}  // namespace lumen
