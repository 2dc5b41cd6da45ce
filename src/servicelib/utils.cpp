#include "servicelib/utils.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/core/crypto.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/physics/navigation_plane.h"
#include "platform/render/texture.h"

namespace lumen::Velora::Utils {
namespace {

template <class Sequence>
Sequence DrawWithoutRepetition(Sequence remaining, int count) {
  Sequence drawn;
  for (; count > 0 && !remaining.empty(); --count) {
    const auto chosen = remaining.begin() + Random::Range(0, static_cast<int>(remaining.size()));
    drawn.push_back(*chosen);
    remaining.erase(chosen);
  }
  return drawn;
}

}  // namespace

std::vector<int> RandomList(int num) {
  std::vector<int> numbers(std::max(num, 0));
  std::iota(numbers.begin(), numbers.end(), 0);
  return DrawWithoutRepetition(std::move(numbers), num);
}

std::string RandomList(std::string_view str, int max) {
  return EncodeUtf8(DrawWithoutRepetition(DecodeUtf8(str), max));
}

std::string CreateId() {
  const std::string digits = std::to_string(Random::Range(0, 1'000'000));
  const std::string letters = RandomList("abcdefghijklmnopqrstuvwxyz", static_cast<int>(digits.size()));
  std::string id;
  for (std::size_t i = 0; i < digits.size(); ++i) id += {digits[i], letters[i]};
  return id;
}

std::string Base64Code(std::string_view text) { return Base64Encode(text); }

std::string Base64Decode(std::string_view text) {
  std::optional<std::string> bytes = lumen::Base64Decode(text);
  if (!bytes) throw std::invalid_argument("The text is not Base64");
  return std::move(*bytes);
}

std::string ToUTF8(std::string_view text) { return EncodeUtf8(DecodeUtf8(text)); }

int InputProcess(bool positive, bool negative, int& tempSign) {
  if (!positive && !negative) return tempSign = 0;
  if (tempSign == 0) tempSign = int{positive} - int{negative};
  if (tempSign == -1) return positive ? 1 : -1;
  if (tempSign == 1) return negative ? -1 : 1;
  return 0;
}

std::shared_ptr<Texture> LoadImage(std::string_view bytes, int longestSide) {
  std::shared_ptr<Texture> texture = Texture::Decode(bytes, longestSide);
  return texture ? texture : Texture::Create(1, 1, Color::kClear);
}

bool IsConnected() { return Application::NetworkReachability() != Reachability::none; }

std::string GetMacAddress() {
  for (const NetworkInterface& interface : Application::NetworkInterfaces()) {
    if (interface.isEthernet && interface.isUp) return interface.hardwareAddress;
  }
  return "";
}

Vector3 FindClosestPointOnNavMesh(const Vector3& point) {
  const Ref<NavigationPlane> plane = NavigationPlane::Find();
  if (const std::optional<Vector3> end = plane->PathEnd(point, point)) return *end;
  return std::ranges::min(plane->Vertices(), {}, [&](Vector3 vertex) { return Distance(vertex, point); });
}

}  // namespace lumen::Velora::Utils
