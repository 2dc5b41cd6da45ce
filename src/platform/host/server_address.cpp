#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/host/application.h"

namespace lumen {

namespace {

constexpr int kHttpsPort = 443;
constexpr int kHighestPort = 65535;

bool RemovePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

int ParsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), port);
  // The whole text must be the number: "", "80x", "0" and "65536" are all refused.
  if (error != std::errc() || end != text.end() || port < 1 || port > kHighestPort) {
    throw std::invalid_argument(fmt::format("\"{}\" is not a port number", text));
  }
  return port;
}

// Slashes are not allowed, so an address with a path, such as "example.com/play", is refused.
bool IsHostName(std::string_view text) {
  constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_:";
  return !text.empty() && text.find_first_not_of(kAllowed) == std::string_view::npos;
}

}  // namespace

ServerAddress ServerAddress::Parse(std::string_view text) {
  ServerAddress address;
  address.secure = RemovePrefix(text, "https://");
  // Set before the port is looked for, so that one given in the text replaces it.
  if (address.secure) address.port = kHttpsPort;
  RemovePrefix(text, "http://");
  if (text.ends_with('/')) text.remove_suffix(1);

  // An IPv6 address has colons of its own, so it stands in brackets.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string_view::npos && !text.ends_with(']')) {
    address.port = ParsePort(text.substr(colon + 1));
    text = text.substr(0, colon);
  }
  if (text.starts_with('[') && text.ends_with(']')) text = text.substr(1, text.size() - 2);
  if (!IsHostName(text)) throw std::invalid_argument(fmt::format("\"{}\" is not a host name", text));
  address.host = text;
  return address;
}

std::string ServerAddress::Url() const {
  const bool isIpV6 = host.find(':') != std::string::npos;
  return fmt::format("{}://{}:{}/", secure ? "https" : "http", isIpV6 ? "[" + host + "]" : host, port);
}

}  // namespace lumen
