/*
 * Answers what network interfaces the device has and whether any is running, from the system's
 * address list. NetworkReachability asks NetworkInterfaces afresh on each call, so nothing is
 * cached, and a failed query reads as no network.
 */
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <memory>

#include "platform/host/application.h"

namespace lumen {

std::vector<NetworkInterface> Application::NetworkInterfaces() {
  constexpr int kAddressBytes = 6;
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return {};
  // The list is one allocation that the caller must free, even if building the result throws.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);

  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
    // An interface has an entry for each of its addresses, and some have none. Keeping only the
    // link-layer entries avoids repeats and gives the hardware address.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    interfaces.push_back({
        .name = entry->ifa_name,
        .hardwareAddress =
            fmt::format("{:02X}", fmt::join(link->sll_addr, link->sll_addr + kAddressBytes, "")),
        .isEthernet = link->sll_hatype == ARPHRD_ETHER,
        .isUp = (entry->ifa_flags & IFF_RUNNING) != 0,
    });
  }
  return interfaces;
}

// Loopback counts, since the local services live there.
Reachability Application::NetworkReachability() {
  const bool anyUp = std::ranges::any_of(NetworkInterfaces(), &NetworkInterface::isUp);
  return anyUp ? Reachability::localArea : Reachability::none;
}

}  // namespace lumen
