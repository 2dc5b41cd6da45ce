#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace lumen {
namespace {

// Beyond this many rectangles the nearest are joined; drawing a few large ones costs less than many small.
constexpr std::size_t kMostRectangles = 16;
// A change that covers this share of the screen is drawn as a whole frame.
constexpr double kWholeFrameShare = 0.6;
// When shapes came or went, the two frames' shapes are lined up by their fewest insertions and removals, up
// to this many; beyond it every shape between the common beginning and end counts as changed.
constexpr int kMostEdits = 128;

using Clip = DrawList::Clip;

constexpr Clip kNoLimit{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

struct ShapeRange {
  const DrawList::Batch* batch = nullptr;
  std::uint64_t stamp = 0;
  std::span<const DrawList::Vertex> vertices;
  std::span<const int> indices;
  int shift = 0;  // from the batch's first vertex to the shape's
};

ShapeRange RangeOf(const DrawList& list, std::size_t shape) {
  const DrawList::Shape& begin = list.shapes[shape];
  if (begin.batch < 0) return {};
  const DrawList::Batch& batch = list.batches[begin.batch];
  return {&batch, begin.stamp,
          std::span(list.vertices.data() + begin.firstVertex,
                    static_cast<std::size_t>(list.VertexEnd(shape) - begin.firstVertex)),
          std::span(list.indices.data() + begin.firstIndex,
                    static_cast<std::size_t>(list.IndexEnd(shape) - begin.firstIndex)),
          begin.firstVertex - batch.firstVertex};
}

bool IsEmpty(const Clip& clip) { return clip.Empty(); }

Clip Union(const Clip& a, const Clip& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

long long Area(const Clip& clip) {
  return IsEmpty(clip) ? 0 : static_cast<long long>(clip.right - clip.left) * (clip.bottom - clip.top);
}

bool Touch(const Clip& a, const Clip& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool SameShape(const ShapeRange& a, const ShapeRange& b) {
  if (a.batch->texture != b.batch->texture || a.batch->revision != b.batch->revision ||
      a.batch->level != b.batch->level || !(a.batch->clip == b.batch->clip) ||
      a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size()) {
    return false;
  }
  if (a.stamp != 0 && a.stamp == b.stamp) return true;
  if (std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size_bytes()) != 0) return false;
  if (a.shift == b.shift) return std::memcmp(a.indices.data(), b.indices.data(), a.indices.size_bytes()) == 0;
  for (std::size_t i = 0; i < a.indices.size(); ++i) {
    if (a.indices[i] - a.shift != b.indices[i] - b.shift) return false;
  }
  return true;
}

// The shapes that draw anything. Into a list kept from frame to frame, which spares the allocation.
void FindDrawn(const DrawList& list, std::vector<std::size_t>& drawn) {
  drawn.clear();
  for (std::size_t shape = 0; shape < list.shapes.size(); ++shape) {
    const ShapeRange range = RangeOf(list, shape);
    if (range.batch && !range.indices.empty() && !range.batch->clip.Empty()) drawn.push_back(shape);
  }
}

// Joins rectangles that touch, then the pairs whose union wastes least, until few are left.
std::vector<Clip> Merged(std::vector<Clip> rects) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
        if (!Touch(rects[i], rects[j])) continue;
        rects[i] = Union(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  while (rects.size() > kMostRectangles) {
    std::size_t bestI = 0, bestJ = 1;
    long long leastWaste = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (leastWaste < 0 || waste < leastWaste)
          std::tie(leastWaste, bestI, bestJ) = std::tuple(waste, i, j);
      }
    }
    rects[bestI] = Union(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
  return rects;
}

Clip Intersection(const Clip& a, const Clip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// What is left of `rect` beside `cover`, where that is a rectangle; else `rect`.
Clip Uncovered(const Clip& rect, const Clip& cover) {
  if (IsEmpty(Intersection(rect, cover))) return rect;
  const bool acrossWidth = cover.left <= rect.left && cover.right >= rect.right;
  const bool acrossHeight = cover.top <= rect.top && cover.bottom >= rect.bottom;
  if (acrossWidth && acrossHeight) return {};
  Clip left = rect;
  if (acrossWidth && cover.top <= rect.top) left.top = cover.bottom;
  if (acrossWidth && cover.bottom >= rect.bottom) left.bottom = cover.top;
  if (acrossHeight && cover.left <= rect.left) left.left = cover.right;
  if (acrossHeight && cover.right >= rect.right) left.right = cover.left;
  return left;
}

// A rectangle smaller than this is drawn whole.
constexpr long long kLeastHollowedArea = 64 * 64;
// Beyond this many changed triangles in a rectangle it is drawn whole, to keep the search short.
constexpr std::size_t kMostHollowedTriangles = 4096;

struct ChangedShape {
  const DrawList* list;
  std::size_t shape;
};

// A rectangle in which the changed triangles all lie near its edges, such as an outline that pulses around a
// card, is drawn as a frame of four sides: the middle, which none of them reaches, is the same picture in
// both frames. Gives the sides, which do not overlap, when they are at most half the rectangle; else the
// rectangle. `changed` holds every shape whose bounds went into the rectangles, each inside one of them.
void AddHollowed(const Clip& rect, std::span<const ChangedShape> changed, std::vector<Clip>& into) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (Area(rect) < kLeastHollowedArea) return into.push_back(rect);
  // How deep the sides must reach into the rectangle to hold every changed triangle in it.
  int depth = 0;
  std::size_t triangles = 0;
  for (const ChangedShape& changedShape : changed) {
    const DrawList& list = *changedShape.list;
    const Clip bounds = Intersection(ShapeBounds(list, changedShape.shape), rect);
    if (IsEmpty(bounds)) continue;
    const ShapeRange range = RangeOf(list, changedShape.shape);
    triangles += range.indices.size() / 3;
    if (triangles > kMostHollowedTriangles) return into.push_back(rect);
    const DrawList::Vertex* vertices = list.vertices.data() + range.batch->firstVertex;
    for (std::size_t i = 0; i + 2 < range.indices.size(); i += 3) {
      const DrawList::Vertex corners[] = {vertices[range.indices[i]], vertices[range.indices[i + 1]],
                                          vertices[range.indices[i + 2]]};
      const Clip reach = Intersection(VertexReach(corners), bounds);
      if (IsEmpty(reach)) continue;
      depth = std::max(depth, std::min({reach.right - rect.left, rect.right - reach.left,
                                        reach.bottom - rect.top, rect.bottom - reach.top}));
    }
  }
  if (2 * depth >= std::min(width, height)) return into.push_back(rect);
  const Clip sides[] = {{rect.left, rect.top, rect.right, rect.top + depth},
                        {rect.left, rect.bottom - depth, rect.right, rect.bottom},
                        {rect.left, rect.top + depth, rect.left + depth, rect.bottom - depth},
                        {rect.right - depth, rect.top + depth, rect.right, rect.bottom - depth}};
  long long sidesArea = 0;
  for (const Clip& side : sides) sidesArea += Area(side);
  if (2 * sidesArea > Area(rect)) return into.push_back(rect);
  for (const Clip& side : sides) {
    if (!IsEmpty(side)) into.push_back(side);
  }
}

// Lines up `n` old shapes with `m` new ones so that as many as possible pair with an unchanged shape of the
// other frame, keeping their order, and marks the rest (a shortest edit script, found greedily along the
// diagonals). Keeping the order is what makes it sound: a pixel that no marked shape reaches is covered by
// the same shapes in the same order in both frames. False, marking nothing, beyond kMostEdits.
bool LineUp(int n, int m, const auto& same, std::vector<bool>& oldChanged, std::vector<bool>& nowChanged) {
  const int most = std::min(n + m, kMostEdits);
  const int offset = most + 1;
  // The furthest old shape reached on each diagonal (old index minus new index), before each round.
  std::vector<int> furthest(2 * static_cast<std::size_t>(most) + 3, 0);
  std::vector<std::vector<int>> rounds;
  // Whether the path to `diagonal` in round `edits` came down from the diagonal above (a new shape).
  const auto down = [offset](const std::vector<int>& reach, int diagonal, int edits) {
    return diagonal == -edits ||
           (diagonal != edits && reach[offset + diagonal - 1] < reach[offset + diagonal + 1]);
  };
  for (int edits = 0; edits <= most; ++edits) {
    rounds.push_back(furthest);
    for (int diagonal = -edits; diagonal <= edits; diagonal += 2) {
      int x = down(furthest, diagonal, edits) ? furthest[offset + diagonal + 1]
                                              : furthest[offset + diagonal - 1] + 1;
      int y = x - diagonal;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      furthest[offset + diagonal] = x;
      if (x < n || y < m) continue;
      // Back from the end, marking each step that was not a pairing.
      for (int round = edits; round > 0; --round) {
        const std::vector<int>& reach = rounds[round];
        const int from = x - y;
        const int before = down(reach, from, round) ? from + 1 : from - 1;
        const int beforeX = reach[offset + before];
        const int beforeY = beforeX - before;
        if (before == from + 1) {
          nowChanged[beforeY] = true;
        } else {
          oldChanged[beforeX] = true;
        }
        x = beforeX;
        y = beforeY;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

DrawList::Clip VertexReach(std::span<const DrawList::Vertex> vertices) {
  if (vertices.empty()) return {};
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const DrawList::Vertex& vertex : vertices) {
    left = std::min(left, vertex.x);
    right = std::max(right, vertex.x);
    top = std::min(top, vertex.y);
    bottom = std::max(bottom, vertex.y);
  }
  // A pixel is drawn when its centre is inside; one more on each side is cheap and spares any doubt.
  const auto low = [](float value) {
    return std::isfinite(value) ? static_cast<int>(std::floor(std::max(value, -1e6f))) - 1 : kNoLimit.left;
  };
  const auto high = [](float value) {
    return std::isfinite(value) ? static_cast<int>(std::ceil(std::min(value, 1e6f))) + 1 : kNoLimit.right;
  };
  return {low(left), low(top), high(right), high(bottom)};
}

DrawList::Clip ShapeBounds(const DrawList& list, std::size_t shape) {
  const ShapeRange range = RangeOf(list, shape);
  if (!range.batch || range.indices.empty() || range.vertices.empty()) return {};
  const Clip reach = list.shapes[shape].stamp ? list.shapes[shape].reach : VertexReach(range.vertices);
  const Clip& clip = range.batch->clip;
  return {std::max(reach.left, clip.left), std::max(reach.top, clip.top), std::min(reach.right, clip.right),
          std::min(reach.bottom, clip.bottom)};
}

std::vector<DrawList::Clip> Damage(const DrawList& before, const DrawList& after) {
  return ChangesBetween(before, after).areas;
}

Changes ChangesBetween(const DrawList& before, const DrawList& after) {
  const Clip whole{0, 0, after.width, after.height};
  if (before.width != after.width || before.height != after.height) return {{whole}};

  static thread_local std::vector<std::size_t> old;
  static thread_local std::vector<std::size_t> now;
  FindDrawn(before, old);
  FindDrawn(after, now);
  const auto same = [&](std::size_t i, std::size_t j) {
    return SameShape(RangeOf(before, old[i]), RangeOf(after, now[j]));
  };
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && same(prefix, prefix)) ++prefix;
  std::size_t suffix = 0;
  while (suffix + prefix < old.size() && suffix + prefix < now.size() &&
         same(old.size() - 1 - suffix, now.size() - 1 - suffix)) {
    ++suffix;
  }

  // A pixel outside every changed shape is covered by the same shapes in the same order in both frames.
  std::vector<Clip> rects;
  const auto add = [&](const Clip& bounds) {
    if (IsEmpty(bounds)) return;
    for (Clip& rect : rects) {
      if (Touch(rect, bounds)) return void(rect = Union(rect, bounds));
    }
    rects.push_back(bounds);
  };
  const std::size_t oldEnd = old.size() - suffix;
  const std::size_t nowEnd = now.size() - suffix;
  const int oldCount = static_cast<int>(oldEnd - prefix);
  const int nowCount = static_cast<int>(nowEnd - prefix);
  std::vector<bool> oldChanged(oldCount, false);
  std::vector<bool> nowChanged(nowCount, false);
  if (oldCount == nowCount) {
    for (int i = 0; i < oldCount; ++i) oldChanged[i] = nowChanged[i] = !same(prefix + i, prefix + i);
  } else if (!LineUp(
                 oldCount, nowCount, [&](int i, int j) { return same(prefix + i, prefix + j); }, oldChanged,
                 nowChanged)) {
    oldChanged.assign(oldCount, true);
    nowChanged.assign(nowCount, true);
  }
  static thread_local std::vector<ChangedShape> changed;
  changed.clear();
  bool calm = true;
  for (int i = 0; i < oldCount; ++i) {
    if (!oldChanged[i]) continue;
    add(ShapeBounds(before, old[prefix + i]));
    changed.push_back({&before, old[prefix + i]});
    calm = calm && before.IsCalm(old[prefix + i]);
  }
  for (int i = 0; i < nowCount; ++i) {
    if (!nowChanged[i]) continue;
    add(ShapeBounds(after, now[prefix + i]));
    changed.push_back({&after, now[prefix + i]});
    calm = calm && after.IsCalm(now[prefix + i]);
  }
  rects = Merged(std::move(rects));

  // A shape after every change is the same in both frames, and so are the pixels that it covers.
  if (nowEnd < now.size()) {
    const int firstSame = static_cast<int>(now[nowEnd]);
    for (const DrawList::Cover& cover : after.covers) {
      if (cover.shape < firstSame) continue;
      for (Clip& rect : rects) rect = Uncovered(rect, cover.pixels);
    }
  }
  long long area = 0;
  for (Clip& rect : rects) {
    rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, after.width),
            std::min(rect.bottom, after.height)};
    if (IsEmpty(rect)) rect = {};
    area += Area(rect);
  }
  std::erase_if(rects, IsEmpty);
  calm = calm && !rects.empty();
  if (static_cast<double>(area) > kWholeFrameShare * static_cast<double>(Area(whole))) return {{whole}, calm};
  Changes changes{.calm = calm};
  for (const Clip& rect : rects) AddHollowed(rect, changed, changes.areas);
  return changes;
}

}  // namespace lumen
