#include "platform/render/rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/render/texture.h"

namespace lumen {
namespace {

using Vertex = DrawList::Vertex;
// Red, green, blue and alpha from 0 to 255, computed side by side.
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = int __attribute__((vector_size(16)));
using ByteChannels = std::uint8_t __attribute__((vector_size(4)));

Channels Unpack(Pixel pixel) {
  return __builtin_convertvector((WholeChannels{pixel.r, pixel.g, pixel.b, pixel.a}), Channels);
}

Pixel Pack(Channels channels) {
  constexpr Channels kLowest{0, 0, 0, 255};
  constexpr Channels kHighest{255, 255, 255, 255};
  channels = channels > kLowest ? channels : kLowest;
  channels = channels < kHighest ? channels : kHighest;
  const WholeChannels whole = __builtin_convertvector(channels + 0.5f, WholeChannels);
  return std::bit_cast<Pixel>(__builtin_convertvector(whole, ByteChannels));
}

// The first pixel whose centre is at or past the position.
int FirstPixelFrom(float position, int low, int high) {
  return static_cast<int>(
      std::ceil(Clamp(position - 0.5f, static_cast<float>(low), static_cast<float>(high))));
}

Channels SampleBilinear(const Image& image, float u, float v) {
  const auto width = static_cast<float>(image.Width());
  const auto height = static_cast<float>(image.Height());
  const float x = Clamp(u * width - 0.5f, 0, width - 1);
  const float y = Clamp(v * height - 0.5f, 0, height - 1);
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);
  const int right = std::min(left + 1, image.Width() - 1);
  const int bottom = std::min(top + 1, image.Height() - 1);
  const auto row = [&, across = x - static_cast<float>(left)](int index) {
    const Channels start = Unpack(image.At(left, index));
    return start + (Unpack(image.At(right, index)) - start) * across;
  };
  const Channels upper = row(top);
  return upper + (row(bottom) - upper) * (y - static_cast<float>(top));
}

// Every triangle asks this from an edge's upper end, so two that share the edge agree to the last bit.
float EdgeX(const Vertex& upper, const Vertex& lower, float y) {
  return upper.x + (lower.x - upper.x) * ((y - upper.y) / (lower.y - upper.y));
}

// A value that changes evenly over a triangle, relative to its first corner.
template <typename T>
struct Slope {
  Slope(const Vertex& a, const Vertex& b, const Vertex& c, float area, T atA, T atB, T atC)
      : start(atA),
        perX(((atB - atA) * (c.y - a.y) - (atC - atA) * (b.y - a.y)) / area),
        perY(((atC - atA) * (b.x - a.x) - (atB - atA) * (c.x - a.x)) / area) {}

  T At(float dx, float dy) const { return start + perX * dx + perY * dy; }

  T start;
  T perX;
  T perY;
};

void FillTriangle(Image& target, const DrawList::Clip& clip, const Image* texture, Vertex a, Vertex b,
                  Vertex c) {
  if (b.y < a.y) std::swap(a, b);
  if (c.y < a.y) std::swap(a, c);
  if (c.y < b.y) std::swap(b, c);
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!std::isnormal(area)) return;

  const Slope<Channels> color(a, b, c, area, Unpack(a.color), Unpack(b.color), Unpack(c.color));
  const Slope<float> u(a, b, c, area, a.u, b.u, c.u);
  const Slope<float> v(a, b, c, area, a.v, b.v, c.v);
  const int endRow = FirstPixelFrom(c.y, clip.top, clip.bottom);
  for (int row = FirstPixelFrom(a.y, clip.top, clip.bottom); row < endRow; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    const float longEdge = EdgeX(a, c, y);
    const float shortEdge = y < b.y ? EdgeX(a, b, y) : EdgeX(b, c, y);
    const int end = FirstPixelFrom(std::max(longEdge, shortEdge), clip.left, clip.right);
    for (int column = FirstPixelFrom(std::min(longEdge, shortEdge), clip.left, clip.right); column < end;
         ++column) {
      const float dx = static_cast<float>(column) + 0.5f - a.x;
      const float dy = y - a.y;
      Channels source = color.At(dx, dy);
      if (texture) source *= SampleBilinear(*texture, u.At(dx, dy), v.At(dx, dy)) * (1.0f / 255);
      Pixel& pixel = target.At(column, row);
      pixel = Pack(source + Unpack(pixel) * (1 - source[3] * (1.0f / 255)));
    }
  }
}

}  // namespace

Image Rasterize(const DrawList& list) {
  Image target(list.width, list.height, Pixel{0, 0, 0, 255});
  for (const DrawList::Batch& batch : list.batches) {
    if (batch.clip.Empty()) continue;
    const Image* texture = batch.texture ? &batch.texture->Level(batch.level) : nullptr;
    const Vertex* vertices = list.vertices.data() + batch.firstVertex;
    const int* indices = list.indices.data() + batch.firstIndex;
    for (int i = 0; i < batch.indexCount; i += 3) {
      FillTriangle(target, batch.clip, texture, vertices[indices[i]], vertices[indices[i + 1]],
                   vertices[indices[i + 2]]);
    }
  }
  return target;
}

}  // namespace lumen
