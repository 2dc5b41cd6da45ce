#pragma once

#include <string>

namespace lumen::server {

// The part of a remote address that the per-address limits and places count by. An IPv6 user is given a
// whole /64 network and may pick any address in it, so those addresses count as one sender, named by the
// prefix ("2001:db8:1:2::/64"). An IPv4 address, also when written in its IPv6 form, counts alone. Text that
// is no address is returned as it stands.
std::string AddressGroup(const std::string& address);

}  // namespace lumen::server
