/*
 * Parses the text and returns either the plain IPv4 form or the IPv6 address with the last eight
 * of its sixteen bytes set to zero, so that neighbours in one network yield the same string.
 */
#include "server/address_group.h"

#include <asio/ip/address.hpp>

namespace lumen::server {

std::string AddressGroup(const std::string& address) {
  std::error_code error;
  const asio::ip::address parsed = asio::ip::make_address(address, error);
  if (error) return address;
  if (parsed.is_v4()) return parsed.to_string();
  const asio::ip::address_v6 v6 = parsed.to_v6();
  // Must precede the masking, since a mapped address keeps its IPv4 part in the last four bytes,
  // which the fill would wipe out.
  if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
  asio::ip::address_v6::bytes_type prefix = v6.to_bytes();
  std::fill(prefix.begin() + 8, prefix.end(), 0);
  return asio::ip::address_v6(prefix).to_string() + "/64";
}

}  // namespace lumen::server
