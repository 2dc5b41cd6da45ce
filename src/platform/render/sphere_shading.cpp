#include "platform/render/sphere_shading.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/render/channels.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr std::size_t kMostCachedSizes = 16;

// What the light does at one pixel of a ball; it is the same however the ball has turned.
struct SurfacePoint {
  int pixel;
  Vector3 normal;
  float diffuse;
  float gloss;
  std::uint8_t coverage;
};

float Ease(float from, float to, float value) {
  const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Diffuse(const Vector3& normal) {
  const Vector3 towardsLamp{-0.33f, 0.44f, -0.835f};
  const Vector3 towardsLitCloth{0.58f, -0.78f, 0.23f};
  const float lamp = std::max(Dot(normal, towardsLamp), 0.0f);
  return 0.44f + 0.61f * lamp + 0.12f * Ease(0.7f, 1, Dot(normal, towardsLitCloth));
}

// The lamp's sharp oval reflection, in a wide sheen.
float Gloss(const Vector3& normal) {
  const float x = normal.x + 0.36f;
  const float y = normal.y - 0.47f;
  const float fromSpot = std::hypot((0.85f * x + 0.53f * y) / 0.23f, (0.85f * y - 0.53f * x) / 0.13f);
  const float spot = 0.85f * Ease(1.25f, 0.6f, fromSpot);
  const float sheen = 0.17f * Ease(0.85f, 0, std::hypot(x, y));
  return spot + sheen * (1 - spot);
}

std::vector<SurfacePoint> LightSurface(int size) {
  std::vector<SurfacePoint> surface;
  const float middle = static_cast<float>(size) / 2;
  const float radius = middle - kSphereMargin;
  for (int pixel = 0; pixel < size * size; ++pixel) {
    const float x = static_cast<float>(pixel % size) + 0.5f - middle;
    const float y = middle - static_cast<float>(pixel / size) - 0.5f;
    const float distance = std::hypot(x, y);
    const float coverage = std::min(radius + 0.5f - distance, 1.0f);
    if (coverage <= 0) continue;
    const float reach = std::max(radius, distance);
    const Vector3 normal{x / reach, y / reach,
                         -std::sqrt(std::max(1 - distance * distance / (reach * reach), 0.0f))};
    surface.push_back(
        {pixel, normal, Diffuse(normal), Gloss(normal), static_cast<std::uint8_t>(coverage * 255)});
  }
  return surface;
}

const std::vector<SurfacePoint>& Surface(int size) {
  static std::map<int, std::vector<SurfacePoint>> surfaces;
  if (surfaces.size() > kMostCachedSizes) surfaces.clear();
  std::vector<SurfacePoint>& surface = surfaces[size];
  if (surface.empty()) surface = LightSurface(size);
  return surface;
}

// Good to a tenth of a degree, and several times quicker than the library's; a break shades 16 balls a frame.
float QuickAtan2(float y, float x) {
  const float longer = std::max({std::abs(x), std::abs(y), 1e-9f});
  const float t = std::min(std::abs(x), std::abs(y)) / longer;
  float angle = t * (kPi / 4 + (1 - t) * (0.2447f + 0.0663f * t));
  if (std::abs(y) > std::abs(x)) angle = kPi / 2 - angle;
  if (x < 0) angle = kPi - angle;
  return y < 0 ? -angle : angle;
}

Channels SkinAt(const Image& skin, const Vector3& direction) {
  const float longitude = QuickAtan2(direction.x, -direction.z);
  const float fromPole =
      QuickAtan2(std::sqrt(direction.x * direction.x + direction.z * direction.z), direction.y);
  return SampleBilinear(skin, longitude / (2 * kPi) + 0.5f, fromPole / kPi);
}

// The smallest copy of the skin that still has a texel for each pixel at the ball's middle.
const Image& SkinForSize(const Texture& skin, int size) {
  int level = 0;
  while (static_cast<float>(skin.Width() >> (level + 1)) >= kPi * static_cast<float>(size)) ++level;
  return skin.Level(level);
}

}  // namespace

void ShadeSphere(Image& picture, const Texture* skin, const Quaternion& rotation) {
  static const Image kWhite(1, 1, Pixel{255, 255, 255, 255});
  const Image& map = skin ? SkinForSize(*skin, picture.Width()) : kWhite;
  const Vector3 right = rotation * Vector3{1, 0, 0};
  const Vector3 up = rotation * Vector3{0, 1, 0};
  const Vector3 forward = rotation * Vector3{0, 0, 1};
  for (const SurfacePoint& point : Surface(picture.Width())) {
    const Channels paint =
        SkinAt(map, {Dot(point.normal, right), Dot(point.normal, up), Dot(point.normal, forward)});
    const Channels matt = paint * point.diffuse;
    Pixel& pixel = picture.Pixels()[point.pixel];
    pixel = PackOpaque(matt + (255 - matt) * point.gloss);
    pixel.a = point.coverage;
  }
}

}  // namespace lumen
