#include "platform/host/device_services.h"

#include <fstream>
#include <optional>

#include "platform/host/application.h"
#include "platform/host/stand_ins/stand_ins.h"

namespace lumen {

namespace {

constexpr std::size_t kMaxJournalLines = 10000;

std::optional<DeviceServices> services;

}  // namespace

DeviceServices& DeviceServices::Get() {
  if (!services) {
    services.emplace();
    InstallLocalPush(*services);
    InstallLocalAds(*services);
    InstallJournalingServices(*services);
  }
  return *services;
}

void DeviceServices::Reset() { services.reset(); }

void DeviceServices::Record(std::string line) {
  // At the limit the journal is emptied, and the empty journal then makes the file start anew too.
  if (journal.size() == kMaxJournalLines) journal.clear();
  const auto mode = journal.empty() ? std::ios::trunc : std::ios::app;
  std::ofstream(Application::DataFolder() / "device.log", mode) << line << '\n';
  journal.push_back(std::move(line));
}

}  // namespace lumen
