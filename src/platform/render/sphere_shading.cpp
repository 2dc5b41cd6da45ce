#include "platform/render/sphere_shading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr std::size_t kMostCachedSizes = 16;

// Four pixels of a ball at once, each lane doing the float operations that one pixel would do alone, in the
// same order, so that the bytes are the same as pixel by pixel. A break shades 16 balls a frame.
constexpr int kLanes = 4;
using Lanes = float __attribute__((vector_size(16)));
using WholeLanes = std::int32_t __attribute__((vector_size(16)));

Lanes Broadcast(float value) { return Lanes{} + value; }

Lanes Abs(Lanes value) { return std::bit_cast<Lanes>(std::bit_cast<WholeLanes>(value) & 0x7fffffff); }

Lanes Sqrt(Lanes value) {
#if defined(__SSE__)
  return std::bit_cast<Lanes>(_mm_sqrt_ps(std::bit_cast<__m128>(value)));
#elif defined(__aarch64__)
  return std::bit_cast<Lanes>(vsqrtq_f32(std::bit_cast<float32x4_t>(value)));
#else
  for (int lane = 0; lane < kLanes; ++lane) value[lane] = std::sqrt(value[lane]);
  return value;
#endif
}

// What the light does at four pixels of a ball; it is the same however the ball has turned.
struct SurfaceQuad {
  Lanes x, y, z;  // the normal, towards the camera
  Lanes diffuse, gloss;
  WholeLanes alpha;  // the disc's coverage, in the pixel's top byte
  int pixel[kLanes];
};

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

// The last quad repeats the last pixel, which is then shaded twice alike.
std::vector<SurfaceQuad> InQuads(const std::vector<SurfacePoint>& points) {
  std::vector<SurfaceQuad> quads((points.size() + kLanes - 1) / kLanes);
  for (std::size_t index = 0; index < quads.size() * kLanes; ++index) {
    const SurfacePoint& point = points[std::min(index, points.size() - 1)];
    SurfaceQuad& quad = quads[index / kLanes];
    const int lane = static_cast<int>(index % kLanes);
    quad.x[lane] = point.normal.x;
    quad.y[lane] = point.normal.y;
    quad.z[lane] = point.normal.z;
    quad.diffuse[lane] = point.diffuse;
    quad.gloss[lane] = point.gloss;
    quad.alpha[lane] = static_cast<std::int32_t>(static_cast<std::uint32_t>(point.coverage) << 24);
    quad.pixel[lane] = point.pixel;
  }
  return quads;
}

const std::vector<SurfaceQuad>& Surface(int size) {
  static std::map<int, std::vector<SurfaceQuad>> surfaces;
  if (surfaces.size() > kMostCachedSizes) surfaces.clear();
  std::vector<SurfaceQuad>& surface = surfaces[size];
  if (surface.empty()) {
    if (const std::vector<SurfacePoint> points = LightSurface(size); !points.empty())
      surface = InQuads(points);
  }
  return surface;
}

// Good to a tenth of a degree, and several times quicker than the library's. The selections are those of
// std::max, std::min and the comparisons of the one-pixel form, so that zeros' signs come out alike.
[[gnu::always_inline]] inline Lanes QuickAtan2(Lanes y, Lanes x) {
  const Lanes across = Abs(x);
  const Lanes along = Abs(y);
  Lanes longer = across;
  longer = longer < along ? along : longer;
  longer = longer < 1e-9f ? Broadcast(1e-9f) : longer;
  const Lanes t = (along < across ? along : across) / longer;
  Lanes angle = t * (kPi / 4 + (1 - t) * (0.2447f + 0.0663f * t));
  angle = along > across ? kPi / 2 - angle : angle;
  angle = x < 0 ? kPi - angle : angle;
  return y < 0 ? -angle : angle;
}

// Where `value` falls on an axis of `size` texels; not-a-number gives 0.
[[gnu::always_inline]] inline Lanes TexelPosition(Lanes share, float size) {
  const Lanes value = share * size - 0.5f;
  const float highest = size - 1;
  return value > highest ? Broadcast(highest) : value >= 0 ? value : Broadcast(0);
}

Lanes Channel(WholeLanes texels, int shift) {
  return __builtin_convertvector((texels >> shift) & 0xff, Lanes);
}

std::int32_t Word(const Pixel& pixel) { return std::bit_cast<std::int32_t>(pixel); }

[[gnu::always_inline]] inline WholeLanes Gather(const Pixel* texels, WholeLanes index) {
  return WholeLanes{Word(texels[index[0]]), Word(texels[index[1]]), Word(texels[index[2]]),
                    Word(texels[index[3]])};
}

// One channel of the skin's bilinear sample, lit: the matt colour and the gloss over it, as a byte.
[[gnu::always_inline]] inline WholeLanes Lit(WholeLanes upperLeft, WholeLanes upperRight,
                                             WholeLanes lowerLeft, WholeLanes lowerRight, int shift,
                                             Lanes across, Lanes down, const SurfaceQuad& quad) {
  const Lanes upperStart = Channel(upperLeft, shift);
  const Lanes upper = upperStart + (Channel(upperRight, shift) - upperStart) * across;
  const Lanes lowerStart = Channel(lowerLeft, shift);
  const Lanes lower = lowerStart + (Channel(lowerRight, shift) - lowerStart) * across;
  const Lanes paint = upper + (lower - upper) * down;
  const Lanes matt = paint * quad.diffuse;
  Lanes shaded = matt + (255 - matt) * quad.gloss;
  shaded = shaded > 0 ? shaded : Broadcast(0);
  shaded = shaded < 255 ? shaded : Broadcast(255);
  return __builtin_convertvector(shaded + 0.5f, WholeLanes) << shift;
}

// The smallest copy of the skin that still has a texel for each pixel at the ball's middle.
const Image& SkinForSize(const Texture& skin, int size) {
  int level = 0;
  while (static_cast<float>(skin.Width() >> (level + 1)) >= kPi * static_cast<float>(size)) ++level;
  return skin.Level(level);
}

// The skin and the ball's axes as seen from the camera, for every pixel of the ball.
struct Turned {
  const Pixel* texels;
  int width, height;
  Vector3 right, up, forward;
};

#if defined(__x86_64__)
// Newer processors do the same operations in fewer instructions; the results are the same bytes.
[[gnu::target_clones("avx2", "default")]]
#endif
void ShadeQuads(std::span<const SurfaceQuad> quads, const Turned& skin, Pixel* pixels) {
  const auto width = static_cast<float>(skin.width);
  const auto height = static_cast<float>(skin.height);
  const auto [right, up, forward] = std::tuple(skin.right, skin.up, skin.forward);
  for (const SurfaceQuad& quad : quads) {
    // The direction on the unturned ball that this pixel sees, and the skin's texels there.
    const Lanes x = quad.x * right.x + quad.y * right.y + quad.z * right.z;
    const Lanes y = quad.x * up.x + quad.y * up.y + quad.z * up.z;
    const Lanes z = quad.x * forward.x + quad.y * forward.y + quad.z * forward.z;
    const Lanes longitude = QuickAtan2(x, -z);
    const Lanes fromPole = QuickAtan2(Sqrt(x * x + z * z), y);
    const Lanes column = TexelPosition(longitude / (2 * kPi) + 0.5f, width);
    const Lanes row = TexelPosition(fromPole / kPi, height);
    const WholeLanes left = __builtin_convertvector(column, WholeLanes);
    const WholeLanes top = __builtin_convertvector(row, WholeLanes);
    const WholeLanes rightMost = WholeLanes{} + (skin.width - 1);
    const WholeLanes bottomMost = WholeLanes{} + (skin.height - 1);
    const WholeLanes step = (left + 1 < rightMost ? left + 1 : rightMost) - left;
    const WholeLanes upperLeft = top * skin.width + left;
    const WholeLanes lowerLeft = (top + 1 < bottomMost ? top + 1 : bottomMost) * skin.width + left;
    const WholeLanes ul = Gather(skin.texels, upperLeft);
    const WholeLanes ur = Gather(skin.texels, upperLeft + step);
    const WholeLanes ll = Gather(skin.texels, lowerLeft);
    const WholeLanes lr = Gather(skin.texels, lowerLeft + step);
    const Lanes across = column - __builtin_convertvector(left, Lanes);
    const Lanes down = row - __builtin_convertvector(top, Lanes);
    const WholeLanes shaded = Lit(ul, ur, ll, lr, 0, across, down, quad) |
                              Lit(ul, ur, ll, lr, 8, across, down, quad) |
                              Lit(ul, ur, ll, lr, 16, across, down, quad) | quad.alpha;
    for (int lane = 0; lane < kLanes; ++lane) pixels[quad.pixel[lane]] = std::bit_cast<Pixel>(shaded[lane]);
  }
}

}  // namespace

void ShadeSphere(Image& picture, const Texture* skin, const Quaternion& rotation) {
  static_assert(std::endian::native == std::endian::little, "a pixel's red is its word's low byte");
  static const Image kWhite(1, 1, Pixel{255, 255, 255, 255});
  const Image& map = skin ? SkinForSize(*skin, picture.Width()) : kWhite;
  const Turned turned{.texels = map.Pixels().data(),
                      .width = map.Width(),
                      .height = map.Height(),
                      .right = rotation * Vector3{1, 0, 0},
                      .up = rotation * Vector3{0, 1, 0},
                      .forward = rotation * Vector3{0, 0, 1}};
  ShadeQuads(Surface(picture.Width()), turned, picture.Pixels().data());
}

}  // namespace lumen
