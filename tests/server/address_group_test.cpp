/*
 * Checks that an address is reduced to the key under which a sender is counted.
 */
#include "server/address_group.h"

#include <gtest/gtest.h>

namespace lumen::server {
namespace {

TEST(AddressGroup, IPv6CountsByItsNetworkAndIPv4ByItsAddress) {
  // A mapped IPv4 address counts as the plain one, an IPv6 address keeps its first 64 bits and
  // loses its zone, and text that is no address passes through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"203.0.113.7", "203.0.113.7"},
      {"::ffff:203.0.113.7", "203.0.113.7"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
      {"::1", "::/64"},
      {"fe80::1%lo", "fe80::/64"},
      {"not an address", "not an address"},
  };
  for (const auto& [address, group] : cases) EXPECT_EQ(AddressGroup(address), group) << address;
}

}  // namespace
}  // namespace lumen::server
