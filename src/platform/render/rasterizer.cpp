#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/channels.h"
#include "platform/render/damage.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

using Vertex = DrawList::Vertex;

// The first pixel whose centre is at or past the position.
int FirstPixelFrom(float position, int low, int high) {
  return static_cast<int>(
      std::ceil(Clamp(position - 0.5f, static_cast<float>(low), static_cast<float>(high))));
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
      pixel = PackOpaque(source + Unpack(pixel) * (1 - source[3] * (1.0f / 255)));
    }
  }
}

void PaintInside(const DrawList& list, Image& target, const DrawList::Clip& area) {
  for (const DrawList::Batch& batch : list.batches) {
    const DrawList::Clip clip{std::max(batch.clip.left, area.left), std::max(batch.clip.top, area.top),
                              std::min(batch.clip.right, area.right),
                              std::min(batch.clip.bottom, area.bottom)};
    if (clip.Empty()) continue;
    const Image* texture = batch.texture ? &batch.texture->Level(batch.level) : nullptr;
    const Vertex* vertices = list.vertices.data() + batch.firstVertex;
    const int* indices = list.indices.data() + batch.firstIndex;
    for (int i = 0; i < batch.indexCount; i += 3) {
      FillTriangle(target, clip, texture, vertices[indices[i]], vertices[indices[i + 1]],
                   vertices[indices[i + 2]]);
    }
  }
}

DrawList::Clip Intersection(const DrawList::Clip& a, const DrawList::Clip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Paints the shape's triangles that may reach `clip`. A triangle that lies wholly beyond one side of it
// paints none of its pixels, and is left before its setting up. Written so that a vertex that is not a
// number keeps its triangle.
void PaintShape(const DrawList& list, std::size_t shape, Image& target, const DrawList::Clip& clip) {
  const DrawList::Batch& batch = list.batches[list.shapes[shape].batch];
  const Image* texture = batch.texture ? &batch.texture->Level(batch.level) : nullptr;
  const Vertex* vertices = list.vertices.data() + batch.firstVertex;
  const auto left = static_cast<float>(clip.left - 1);
  const auto top = static_cast<float>(clip.top - 1);
  const auto right = static_cast<float>(clip.right + 1);
  const auto bottom = static_cast<float>(clip.bottom + 1);
  for (int i = list.shapes[shape].firstIndex; i + 2 < list.IndexEnd(shape); i += 3) {
    const Vertex& a = vertices[list.indices[i]];
    const Vertex& b = vertices[list.indices[i + 1]];
    const Vertex& c = vertices[list.indices[i + 2]];
    if ((a.x < left && b.x < left && c.x < left) || (a.x > right && b.x > right && c.x > right) ||
        (a.y < top && b.y < top && c.y < top) || (a.y > bottom && b.y > bottom && c.y > bottom))
      continue;
    FillTriangle(target, clip, texture, a, b, c);
  }
}

}  // namespace

Image Rasterize(const DrawList& list) {
  Image target(list.width, list.height, Pixel{0, 0, 0, 255});
  PaintInside(list, target, {0, 0, list.width, list.height});
  return target;
}

void Rasterize(const DrawList& list, Image& target, std::span<const DrawList::Clip> areas) {
  std::vector<DrawList::Clip> bounds;
  for (const DrawList::Clip& area : areas) {
    const DrawList::Clip inside{std::max(area.left, 0), std::max(area.top, 0),
                                std::min(area.right, target.Width()), std::min(area.bottom, target.Height())};
    if (inside.Empty()) continue;
    for (int row = inside.top; row < inside.bottom; ++row) {
      for (int column = inside.left; column < inside.right; ++column)
        target.At(column, row) = Pixel{0, 0, 0, 255};
    }
    // Shape by shape, as the window's painter draws them, so that most of a frame, which lies outside a
    // small area, costs a look at each shape's bounds.
    if (bounds.empty()) {
      for (std::size_t shape = 0; shape < list.shapes.size(); ++shape) {
        const bool draws =
            list.shapes[shape].batch >= 0 && list.IndexEnd(shape) > list.shapes[shape].firstIndex;
        bounds.push_back(draws ? ShapeBounds(list, shape) : DrawList::Clip{});
      }
    }
    for (std::size_t shape = 0; shape < list.shapes.size(); ++shape) {
      const DrawList::Clip reached = Intersection(bounds[shape], inside);
      if (!reached.Empty()) PaintShape(list, shape, target, reached);
    }
  }
}

}  // namespace lumen
