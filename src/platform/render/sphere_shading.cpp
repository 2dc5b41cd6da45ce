#include "platform/render/sphere_shading.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr std::size_t kMostCachedSizes = 16;

// Several pixels of a ball at once: each lane does the float operations that one pixel would do alone, in the
// same order, so that the bytes are the same as pixel by pixel. A break shades 16 balls a frame.
using Lanes4 = float __attribute__((vector_size(16)));
using WholeLanes4 = std::int32_t __attribute__((vector_size(16)));

template <int kLanes>
struct Simd;
template <>
struct Simd<4> {
  using Lanes = Lanes4;
  using WholeLanes = WholeLanes4;
};

#if defined(__x86_64__)
// Only ever run on processors that have such registers, so that how they would be passed between
// functions without them does not matter; they never are.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes8 = float __attribute__((vector_size(32)));
using WholeLanes8 = std::int32_t __attribute__((vector_size(32)));

template <>
struct Simd<8> {
  using Lanes = Lanes8;
  using WholeLanes = WholeLanes8;
};
#endif

constexpr int kMostLanes = 8;

[[gnu::always_inline]] inline Lanes4 Sqrt(Lanes4 value) {
#if defined(__x86_64__)
  return _mm_sqrt_ps(value);
#elif defined(__aarch64__)
  return vsqrtq_f32(value);
#else
  for (int lane = 0; lane < 4; ++lane) value[lane] = std::sqrt(value[lane]);
  return value;
#endif
}

#if defined(__x86_64__)
// In two halves, which the eight-lane form's instructions join again.
[[gnu::always_inline]] inline Lanes8 Sqrt(const Lanes8& value) {
  Lanes4 halves[2];
  std::memcpy(halves, &value, sizeof value);
  for (Lanes4& half : halves) half = Sqrt(half);
  Lanes8 roots;
  std::memcpy(&roots, halves, sizeof roots);
  return roots;
}
#endif

// What the light does at eight pixels of a ball; it is the same however the ball has turned.
struct SurfaceBlock {
  float x[kMostLanes], y[kMostLanes], z[kMostLanes];  // the normal, towards the camera
  float diffuse[kMostLanes], gloss[kMostLanes];
  std::int32_t alpha[kMostLanes];  // the disc's coverage, in the pixel's top byte
  std::int32_t pixel[kMostLanes];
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

// The last block repeats the last pixel, which is then shaded more than once, alike.
std::vector<SurfaceBlock> InBlocks(const std::vector<SurfacePoint>& points) {
  std::vector<SurfaceBlock> blocks((points.size() + kMostLanes - 1) / kMostLanes);
  for (std::size_t index = 0; index < blocks.size() * kMostLanes; ++index) {
    const SurfacePoint& point = points[std::min(index, points.size() - 1)];
    SurfaceBlock& block = blocks[index / kMostLanes];
    const std::size_t lane = index % kMostLanes;
    block.x[lane] = point.normal.x;
    block.y[lane] = point.normal.y;
    block.z[lane] = point.normal.z;
    block.diffuse[lane] = point.diffuse;
    block.gloss[lane] = point.gloss;
    block.alpha[lane] = static_cast<std::int32_t>(static_cast<std::uint32_t>(point.coverage) << 24);
    block.pixel[lane] = point.pixel;
  }
  return blocks;
}

const std::vector<SurfaceBlock>& Surface(int size) {
  static std::map<int, std::vector<SurfaceBlock>> surfaces;
  if (surfaces.size() > kMostCachedSizes) surfaces.clear();
  std::vector<SurfaceBlock>& surface = surfaces[size];
  if (surface.empty()) {
    if (const std::vector<SurfacePoint> points = LightSurface(size); !points.empty())
      surface = InBlocks(points);
  }
  return surface;
}

template <class Vector, class Value>
[[gnu::always_inline]] inline Vector Load(const Value* values) {
  Vector vector;
  std::memcpy(&vector, values, sizeof vector);
  return vector;
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes Abs(const Lanes& value) {
  using WholeLanes = typename Simd<sizeof(Lanes) / 4>::WholeLanes;
  return std::bit_cast<Lanes>(std::bit_cast<WholeLanes>(value) & 0x7fffffff);
}

// Good to a tenth of a degree, and several times quicker than the library's. The selections are those of
// std::max, std::min and the comparisons of the one-pixel form, so that zeros' signs come out alike.
template <class Lanes>
[[gnu::always_inline]] inline Lanes QuickAtan2(const Lanes& y, const Lanes& x) {
  const Lanes across = Abs(x);
  const Lanes along = Abs(y);
  Lanes longer = across;
  longer = longer < along ? along : longer;
  longer = longer < 1e-9f ? Lanes{} + 1e-9f : longer;
  const Lanes t = (along < across ? along : across) / longer;
  Lanes angle = t * (kPi / 4 + (1 - t) * (0.2447f + 0.0663f * t));
  angle = along > across ? kPi / 2 - angle : angle;
  angle = x < 0 ? kPi - angle : angle;
  return y < 0 ? -angle : angle;
}

// Where a share of the skin's side falls among its `size` texels; not-a-number gives 0.
template <class Lanes>
[[gnu::always_inline]] inline Lanes TexelPosition(const Lanes& share, float size) {
  const Lanes value = share * size - 0.5f;
  const float highest = size - 1;
  return value > highest ? Lanes{} + highest : value >= 0 ? value : Lanes{};
}

[[gnu::always_inline]] inline std::int32_t Word(const Pixel& pixel) {
  return std::bit_cast<std::int32_t>(pixel);
}

// The texels' words go straight into the vector: written to memory one by one and read back whole, they would
// make the processor wait.
[[gnu::always_inline]] inline WholeLanes4 Gather(const Pixel* texels, WholeLanes4 index) {
  return WholeLanes4{Word(texels[index[0]]), Word(texels[index[1]]), Word(texels[index[2]]),
                     Word(texels[index[3]])};
}

#if defined(__x86_64__)
[[gnu::always_inline]] inline WholeLanes8 Gather(const Pixel* texels, const WholeLanes8& index) {
  return WholeLanes8{Word(texels[index[0]]), Word(texels[index[1]]), Word(texels[index[2]]),
                     Word(texels[index[3]]), Word(texels[index[4]]), Word(texels[index[5]]),
                     Word(texels[index[6]]), Word(texels[index[7]])};
}
#endif

template <class Lanes, class WholeLanes>
[[gnu::always_inline]] inline Lanes Channel(const WholeLanes& texels, int shift) {
  return __builtin_convertvector((texels >> shift) & 0xff, Lanes);
}

// The skin's four texels round each lane's point, and where between them the point lies.
template <class WholeLanes, class Lanes>
struct Texels {
  WholeLanes upperLeft, upperRight, lowerLeft, lowerRight;
  Lanes across, down;
};

// One channel of the skin's bilinear sample, lit: the matt colour and the gloss over it, as a byte.
template <class WholeLanes, class Lanes>
[[gnu::always_inline]] inline WholeLanes Lit(const Texels<WholeLanes, Lanes>& texels, int shift,
                                             const Lanes& diffuse, const Lanes& gloss) {
  const Lanes upperStart = Channel<Lanes>(texels.upperLeft, shift);
  const Lanes upper = upperStart + (Channel<Lanes>(texels.upperRight, shift) - upperStart) * texels.across;
  const Lanes lowerStart = Channel<Lanes>(texels.lowerLeft, shift);
  const Lanes lower = lowerStart + (Channel<Lanes>(texels.lowerRight, shift) - lowerStart) * texels.across;
  const Lanes paint = upper + (lower - upper) * texels.down;
  const Lanes matt = paint * diffuse;
  Lanes shaded = matt + (255 - matt) * gloss;
  shaded = shaded > 0 ? shaded : Lanes{};
  shaded = shaded < 255 ? shaded : Lanes{} + 255;
  return __builtin_convertvector(shaded + 0.5f, WholeLanes) << shift;
}

// The smallest copy of the skin that still has a texel for each pixel at the ball's middle.
const Image& SkinForSize(const Texture& skin, int size) {
  int level = 0;
  while (static_cast<float>(skin.Width() >> (level + 1)) >= kPi * static_cast<float>(size)) ++level;
  return skin.Level(level);
}

// The skin and the ball's axes as seen from the camera.
struct Turned {
  const Pixel* texels;
  int width, height;
  Vector3 right, up, forward;
};

template <int kLanes>
[[gnu::always_inline]] inline void ShadeBlocks(std::span<const SurfaceBlock> blocks, const Turned& skin,
                                               Pixel* pixels) {
  using Lanes = typename Simd<kLanes>::Lanes;
  using WholeLanes = typename Simd<kLanes>::WholeLanes;
  const auto width = static_cast<float>(skin.width);
  const auto height = static_cast<float>(skin.height);
  const Vector3 right = skin.right;
  const Vector3 up = skin.up;
  const Vector3 forward = skin.forward;
  for (const SurfaceBlock& block : blocks) {
    for (int part = 0; part < kMostLanes; part += kLanes) {
      const auto normalX = Load<Lanes>(block.x + part);
      const auto normalY = Load<Lanes>(block.y + part);
      const auto normalZ = Load<Lanes>(block.z + part);
      // The direction on the unturned ball that each pixel sees, and the skin's texels there.
      const Lanes x = normalX * right.x + normalY * right.y + normalZ * right.z;
      const Lanes y = normalX * up.x + normalY * up.y + normalZ * up.z;
      const Lanes z = normalX * forward.x + normalY * forward.y + normalZ * forward.z;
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
      const Texels<WholeLanes, Lanes> texels{.upperLeft = Gather(skin.texels, upperLeft),
                                             .upperRight = Gather(skin.texels, upperLeft + step),
                                             .lowerLeft = Gather(skin.texels, lowerLeft),
                                             .lowerRight = Gather(skin.texels, lowerLeft + step),
                                             .across = column - __builtin_convertvector(left, Lanes),
                                             .down = row - __builtin_convertvector(top, Lanes)};
      const auto diffuse = Load<Lanes>(block.diffuse + part);
      const auto gloss = Load<Lanes>(block.gloss + part);
      const WholeLanes shaded = Lit(texels, 0, diffuse, gloss) | Lit(texels, 8, diffuse, gloss) |
                                Lit(texels, 16, diffuse, gloss) | Load<WholeLanes>(block.alpha + part);
      for (int lane = 0; lane < kLanes; ++lane)
        pixels[block.pixel[part + lane]] = std::bit_cast<Pixel>(shaded[lane]);
    }
  }
}

void ShadeFourAtOnce(std::span<const SurfaceBlock> blocks, const Turned& skin, Pixel* pixels) {
  ShadeBlocks<4>(blocks, skin, pixels);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void ShadeEightAtOnce(std::span<const SurfaceBlock> blocks, const Turned& skin,
                                              Pixel* pixels) {
  ShadeBlocks<8>(blocks, skin, pixels);
}
#endif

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
  const std::vector<SurfaceBlock>& surface = Surface(picture.Width());
#if defined(__x86_64__)
  static const bool kEightLanes = __builtin_cpu_supports("avx2");
  if (kEightLanes) return ShadeEightAtOnce(surface, turned, picture.Pixels().data());
#endif
  ShadeFourAtOnce(surface, turned, picture.Pixels().data());
}

}  // namespace lumen
