/*
 * Holds a slow, pixel by pixel version of the ball shading and demands that ShadeSphere match it
 * byte for byte. The plain version turns each pixel into a surface normal, looks up the skin in
 * the direction that normal has on the ball, then applies matt light and gloss. Both are run over
 * several skins, sizes and rotations. Because equality is exact, reordering the float arithmetic
 * on either side can break the test.
 */
#include "platform/render/sphere_shading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/render/channels.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

// The lit ball as plainly written: every pixel worked out on its own. The shading proper does the same
// float operations in the same order, several pixels at a time, and must give the same bytes.
namespace plain {

// The limits may come in falling order: Ease(1.25f, 0.6f, v) is 1 up to 0.6 and sinks to 0 at
// 1.25.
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

float Gloss(const Vector3& normal) {
  const float x = normal.x + 0.36f;
  const float y = normal.y - 0.47f;
  // The offset from the highlight's centre is turned and divided by unequal half widths, so the
  // spot is a tilted ellipse.
  const float fromSpot = std::hypot((0.85f * x + 0.53f * y) / 0.23f, (0.85f * y - 0.53f * x) / 0.13f);
  const float spot = 0.85f * Ease(1.25f, 0.6f, fromSpot);
  const float sheen = 0.17f * Ease(0.85f, 0, std::hypot(x, y));
  // The sheen fills only what the spot leaves, so the sum stays below 1 and the blend towards
  // white cannot overshoot.
  return spot + sheen * (1 - spot);
}

float QuickAtan2(float y, float x) {
  // The tiny floor avoids dividing by zero, so the angle of (0, 0) comes out as 0.
  const float longer = std::max({std::abs(x), std::abs(y), 1e-9f});
  const float t = std::min(std::abs(x), std::abs(y)) / longer;
  float angle = t * (kPi / 4 + (1 - t) * (0.2447f + 0.0663f * t));
  if (std::abs(y) > std::abs(x)) angle = kPi / 2 - angle;
  if (x < 0) angle = kPi - angle;
  // A negative zero is not below zero, so with x < 0 it gives +pi, where std::atan2 would give
  // -pi.
  return y < 0 ? -angle : angle;
}

Channels SkinAt(const Image& skin, const Vector3& direction) {
  // The side facing -z has longitude 0 and so reads the middle column of the skin; the top pole
  // reads v = 0.
  const float longitude = QuickAtan2(direction.x, -direction.z);
  const float fromPole =
      QuickAtan2(std::sqrt(direction.x * direction.x + direction.z * direction.z), direction.y);
  return SampleBilinear(skin, longitude / (2 * kPi) + 0.5f, fromPole / kPi);
}

// Takes the smallest level still at least pi times the ball's width, its girth in pixels. A skin
// 512 wide on a 30 pixel ball needs about 94, so level 2 with 128 is used, as 64 would be too few.
const Image& SkinForSize(const Texture& skin, int size) {
  int level = 0;
  while (static_cast<float>(skin.Width() >> (level + 1)) >= kPi * static_cast<float>(size)) ++level;
  return skin.Level(level);
}

void ShadeSphere(Image& picture, const Texture* skin, const Quaternion& rotation) {
  const Image white(1, 1, Pixel{255, 255, 255, 255});
  const Image& map = skin ? SkinForSize(*skin, picture.Width()) : white;
  // Dotting the normal with the turned axes applies the inverse rotation, which leads from the
  // view back to the ball's own space.
  const Vector3 right = rotation * Vector3::kRight;
  const Vector3 up = rotation * Vector3{0, 1, 0};
  const Vector3 forward = rotation * Vector3::kForward;
  const int size = picture.Width();
  const float middle = static_cast<float>(size) / 2;
  const float radius = middle - kSphereMargin;
  for (int pixel = 0; pixel < size * size; ++pixel) {
    const float x = static_cast<float>(pixel % size) + 0.5f - middle;
    const float y = middle - static_cast<float>(pixel / size) - 0.5f;
    const float distance = std::hypot(x, y);
    // Coverage falls from 1 to 0 over the last pixel, from half a pixel inside the radius to half
    // a pixel outside.
    const float coverage = std::min(radius + 0.5f - distance, 1.0f);
    if (coverage <= 0) continue;
    // Rim pixels beyond the radius are divided by their own distance, so the normal keeps unit
    // length and lies flat; the clamp below catches rounding under zero.
    const float reach = std::max(radius, distance);
    const Vector3 normal{x / reach, y / reach,
                         -std::sqrt(std::max(1 - distance * distance / (reach * reach), 0.0f))};
    const Channels paint = SkinAt(map, {Dot(normal, right), Dot(normal, up), Dot(normal, forward)});
    const Channels matt = paint * Diffuse(normal);
    Pixel& shaded = picture.Pixels()[pixel];
    shaded = PackOpaque(matt + (255 - matt) * Gloss(normal));
    // Packing sets an opaque alpha, so the coverage has to be written after it.
    shaded.a = static_cast<std::uint8_t>(coverage * 255);
  }
}

}  // namespace plain

std::shared_ptr<Texture> Noise(int width, int height, std::mt19937& random) {
  Image image(width, height);
  for (Pixel& pixel : image.Pixels()) {
    const auto word = random();
    pixel = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
             static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
  }
  return Texture::FromImage(std::move(image));
}

Quaternion Turn(std::mt19937& random) {
  std::normal_distribution<float> normal;
  // Four normal draws scaled to unit length favour no rotation. Braces evaluate from left to
  // right, so the draws keep their order.
  const Quaternion turn{normal(random), normal(random), normal(random), normal(random)};
  return turn.Normalized();
}

TEST(SphereShading, GivesThePlainFormulasBytesForEveryPixel) {
  // The seed is constant, and the noise skins draw from the generator before the turns do, so
  // reordering them changes the test data.
  std::mt19937 random(19);
  const struct {
    std::string name;
    std::shared_ptr<Texture> skin;
  } skins[] = {
      {"white", nullptr},
      {"a ball's own", Texture::FromPngFile(Assets::Path("art/ball_skin_9.png").string(), 1)},
      {"noise", Noise(512, 256, random)},
      {"one row", Noise(30, 1, random)},
      {"one texel", Noise(1, 1, random)},
  };
  // Quarter and half turns put lanes on the seams and poles, where the signs of zeros decide.
  std::vector<Quaternion> turns = {
      Quaternion{}, Quaternion::AngleAxis(180, Vector3::kUp), Quaternion::AngleAxis(90, Vector3::kUp),
      Quaternion::AngleAxis(90, Vector3::kRight), Quaternion::AngleAxis(-90, Vector3::kForward)};
  for (int turn = 0; turn < 40; ++turn) turns.push_back(Turn(random));
  for (const auto& [name, skin] : skins) {
    for (const int size : {3, 8, 11, 30, 42, 43, 82, 130}) {
      for (const Quaternion& rotation : turns) {
        // Both pictures start out alike, so pixels that neither side touches compare equal.
        Image expected(size, size);
        plain::ShadeSphere(expected, skin.get(), rotation);
        Image shaded(size, size);
        ShadeSphere(shaded, skin.get(), rotation);
        ASSERT_EQ(shaded.Pixels(), expected.Pixels()) << name << " skin, " << size << " pixels";
      }
    }
  }
}

// A ball is shaded again into the picture it had; pixels off the disc stay as they were.
TEST(SphereShading, LeavesTheCornersAlone) {
  Image picture(42, 42, Pixel{1, 2, 3, 4});
  ShadeSphere(picture, nullptr, Quaternion{});
  // The corner's centre is about 29 pixels from the middle, well beyond a radius of at most 21.
  EXPECT_EQ(picture.At(0, 0), (Pixel{1, 2, 3, 4}));
  EXPECT_EQ(picture.At(41, 41), (Pixel{1, 2, 3, 4}));
  EXPECT_EQ(picture.At(21, 21).a, 255);
}

}  // namespace
}  // namespace lumen
