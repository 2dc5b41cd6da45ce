// The canvas's curved and slanted shapes. Their edges are smoothed by a rim, one pixel wide, that fades out.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/render/canvas.h"
#include "platform/render/canvas_call.h"

namespace lumen {
namespace {

constexpr Color kClear = Color::kClear;
// Points nearer than this many pixels give a line no direction.
constexpr float kSamePoint = 0.01f;
constexpr int kMostCornerSegments = 24;
constexpr int kShadowBands = 6;
constexpr float kLongestMitre = 2;

Color Faded(Color color, float factor) {
  color.a *= factor;
  return color;
}

Color Over(const Color& upper, const Color& lower) {
  const float alpha = upper.a + lower.a * (1 - upper.a);
  if (alpha <= 0) return kClear;
  Color result = Lerp(lower, upper, upper.a / alpha);
  result.a = alpha;
  return result;
}

// From a joint to the left edge of a line whose half width is 1.
Vector2 Mitre(Vector2 in, Vector2 out) {
  const Vector2 mean{-(in.y + out.y) / 2, (in.x + out.x) / 2};
  return mean * (1 / std::max(mean.x * mean.x + mean.y * mean.y, 1 / (kLongestMitre * kLongestMitre)));
}

// Unit vectors round a whole circle, one quarter after the other, with both ends of each.
const std::vector<Vector2>& CornerDirections(int segments) {
  static std::array<std::vector<Vector2>, kMostCornerSegments + 1> tables;
  std::vector<Vector2>& table = tables[segments];
  if (!table.empty()) return table;
  for (int quarter = 0; quarter < 4; ++quarter) {
    for (int i = 0; i <= segments; ++i) {
      const double angle = (quarter + static_cast<double>(i) / segments) * std::numbers::pi / 2;
      table.push_back({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    }
  }
  return table;
}

// Enough for the chords to stay within a tenth of a pixel of the arc.
int CornerSegments(float radiusInPixels) {
  return static_cast<int>(Clamp(std::ceil(1.7f * std::sqrt(radiusInPixels)), 1, kMostCornerSegments));
}

}  // namespace

// A rounded rectangle, from which rings of vertices are taken at any distance inside or outside its edge.
struct Canvas::Outline {
  Outline(const Rect& bounds, float wantedRadius, float outerReach, float pixel)
      : center(bounds.Center()),
        half{std::abs(bounds.width) / 2, std::abs(bounds.height) / 2},
        radius(std::clamp(wantedRadius, 0.0f, std::min(half.x, half.y))),
        directions(CornerDirections(CornerSegments((radius + outerReach) / pixel))) {}

  int Count() const { return static_cast<int>(directions.size()); }

  Vector2 center;
  Vector2 half;
  float radius;
  const std::vector<Vector2>& directions;
};

void Canvas::DrawBox(const Rect& rect, const BoxStyle& style) {
  const Call call(*this, rect, style);
  if (call.IsReplayed()) return;
  if (style.shadow.a > 0) DrawShadow(rect, style);
  const bool hasBorder = style.borderWidth > 0 && style.border.a > 0;
  const bool hasFill = style.top.a > 0 || style.bottom.a > 0;
  if (!(hasBorder || hasFill) || !IsVisible(rect)) return;

  const float pixel = PixelSize();
  const Outline outline(rect, style.radius, 0, pixel);
  UseTexture(nullptr, 0);
  int ring = AddRing(outline, -pixel / 2, kClear, kClear);
  const auto stepIn = [&](float inset, const Color& bottom, const Color& top) {
    const int inner = AddRing(outline, inset, bottom, top);
    JoinRings(outline, ring, inner);
    ring = inner;
  };
  float fillInset = pixel / 2;
  if (hasBorder) {
    const float width = std::max(style.borderWidth, pixel);
    const Color border = Faded(style.border, style.borderWidth / width);
    stepIn(pixel / 2, Over(border, style.bottom), Over(border, style.top));
    if (width > pixel) stepIn(width - pixel / 2, Over(border, style.bottom), Over(border, style.top));
    fillInset += width;
  }
  stepIn(fillInset, style.bottom, style.top);
  if (!hasFill) return;
  FillRing(outline, ring);
  NoteCover(rect.Grown(-(outline.radius + pixel)), style);
}

// The part of a box inside its rounded corners, drawn opaquely, hides what lies beneath it; a damaged area
// there need not be painted when the box is the same in both frames.
void Canvas::NoteCover(const Rect& inside, const BoxStyle& style) {
  if (inside.width <= 0 || inside.height <= 0 || !transform_.IsUpright() || transform_.ScaleX() <= 0 ||
      transform_.ScaleY() <= 0 || Blendable(style.top).a != 255 || Blendable(style.bottom).a != 255)
    return;
  const DrawList::Clip bounds = ScreenBounds(inside);
  const DrawList::Clip& clip = clips_.back();
  // One pixel in on each side, so that a pixel only partly inside is not counted.
  const DrawList::Clip cover{std::max(bounds.left + 1, clip.left), std::max(bounds.top + 1, clip.top),
                             std::min(bounds.right - 1, clip.right),
                             std::min(bounds.bottom - 1, clip.bottom)};
  if (!cover.Empty()) AddCover(cover);
}

void Canvas::DrawShadow(const Rect& rect, const BoxStyle& style) {
  const Rect cast = rect.Moved(style.shadowOffset);
  if (rect.width == 0 || rect.height == 0 || !IsVisible(cast.Grown(style.shadowBlur))) return;

  const float pixel = PixelSize();
  const float blur = std::max(style.shadowBlur, pixel / 2);
  // A blurred corner hides its facets, so it gets far fewer.
  const Outline outline(cast, style.radius, blur, std::max(pixel, blur / 2));
  UseTexture(nullptr, 0);
  int ring = AddRing(outline, -blur, kClear, kClear);
  for (int band = 1; band <= kShadowBands; ++band) {
    const float t = static_cast<float>(band) / kShadowBands;
    const Color shade = Faded(style.shadow, t * t * (3 - 2 * t));
    const int inner = AddRing(outline, blur * (2 * t - 1), shade, shade);
    JoinRings(outline, ring, inner);
    ring = inner;
  }
  FillRing(outline, ring);
}

void Canvas::FillCircle(Vector2 center, float radius, const Color& color) {
  const Call call(*this, center, radius, color);
  if (call.IsReplayed()) return;
  DrawBox(Rect::Around(center, {}).Grown(radius), {.top = color, .bottom = color, .radius = radius});
}

void Canvas::StrokeCircle(Vector2 center, float radius, float width, const Color& color) {
  const Call call(*this, center, radius, width, color);
  if (call.IsReplayed()) return;
  const float outer = radius + width / 2;
  DrawBox(Rect::Around(center, {}).Grown(outer),
          {.top = kClear, .bottom = kClear, .radius = outer, .borderWidth = width, .border = color});
}

void Canvas::DrawLine(Vector2 from, Vector2 to, float width, const Color& color) {
  const Call call(*this, from, to, width, color);
  if (call.IsReplayed()) return;
  DrawPolyline(std::array{from, to}, width, color);
}

void Canvas::DrawPolyline(std::span<const Vector2> points, float width, const Color& color, bool closed) {
  const Call call(*this, points, width, color, closed);
  if (call.IsReplayed()) return;
  if (color.a <= 0 || width <= 0 || opacity_ <= 0 || clips_.back().Empty()) return;
  std::vector<Vector2> path;
  for (Vector2 point : points) {
    point = transform_.Apply(point);
    if (path.empty() || Distance(point, path.back()) > kSamePoint) path.push_back(point);
  }
  if (closed && path.size() > 1 && Distance(path.front(), path.back()) <= kSamePoint) {
    path.pop_back();
  }
  const std::size_t count = path.size();
  if (count < 2) return;

  // A line thinner than a pixel is drawn a pixel wide and fainter.
  const float pixels = width / PixelSize();
  const float halfWidth = std::max(pixels, 1.0f) / 2;
  const Pixel ink = Blendable(Faded(color, std::min(pixels, 1.0f)));
  const Affine outer = std::exchange(transform_, Affine{});
  const auto heading = [&](std::size_t i) { return (path[(i + 1) % count] - path[i % count]).Normalized(); };
  UseTexture(nullptr, 0);
  if (closed) {
    for (std::size_t i = 0; i <= count; ++i) {
      AddLineRow(path[i % count], Mitre(heading(i + count - 1), heading(i)), halfWidth, ink, i > 0);
    }
  } else {
    const Vector2 first = heading(0);
    const Vector2 last = heading(count - 2);
    AddLineRow(path.front() - first * 0.5f, Mitre(first, first), halfWidth, Pixel{}, false);
    AddLineRow(path.front() + first * 0.5f, Mitre(first, first), halfWidth, ink, true);
    for (std::size_t i = 1; i + 1 < count; ++i)
      AddLineRow(path[i], Mitre(heading(i - 1), heading(i)), halfWidth, ink, true);
    AddLineRow(path.back() - last * 0.5f, Mitre(last, last), halfWidth, ink, true);
    AddLineRow(path.back() + last * 0.5f, Mitre(last, last), halfWidth, Pixel{}, true);
  }
  transform_ = outer;
}

// Four vertices across a line: rim, edge, edge, rim.
void Canvas::AddLineRow(Vector2 center, Vector2 side, float halfWidth, Pixel color, bool joinToLast) {
  const int row = AddVertex(center + side * (halfWidth + 0.5f), Pixel{});
  AddVertex(center + side * (halfWidth - 0.5f), color);
  AddVertex(center - side * (halfWidth - 0.5f), color);
  AddVertex(center - side * (halfWidth + 0.5f), Pixel{});
  if (!joinToLast) return;
  for (int i = row; i < row + 3; ++i) JoinCorners(i - 4, i - 3, i + 1, i);
}

// Most vertices and triangles of a screen are made by the two below, so each grows its list once and fills it
// in place.
int Canvas::AddRing(const Outline& outline, float inset, const Color& bottom, const Color& top) {
  inset = std::min({inset, outline.half.x, outline.half.y});
  const float radius = std::max(outline.radius - inset, 0.0f);
  const Vector2 reach{outline.half.x - inset - radius, outline.half.y - inset - radius};
  const Pixel low = Blendable(bottom);
  const bool flat = low == Blendable(top);
  const int count = outline.Count();
  const int perQuarter = count / 4;
  const float height = static_cast<float>(Height());
  const std::size_t start = list_.vertices.size();
  list_.vertices.resize(start + count);
  DrawList::Vertex* vertex = list_.vertices.data() + start;
  const Vector2* direction = outline.directions.data();
  for (int quarter = 0; quarter < 4; ++quarter) {
    const float cornerX = quarter == 0 || quarter == 3 ? reach.x : -reach.x;
    const float cornerY = quarter < 2 ? reach.y : -reach.y;
    for (int i = 0; i < perQuarter; ++i, ++direction, ++vertex) {
      const float x = cornerX + direction->x * radius;
      const float y = cornerY + direction->y * radius;
      const Pixel color = flat ? low : Blendable(Lerp(bottom, top, 0.5f + y / (2 * outline.half.y)));
      const Vector2 screen = transform_.Apply({outline.center.x + x, outline.center.y + y});
      // Untextured, as AddVertex leaves a vertex without coordinates.
      *vertex = {screen.x, height - screen.y, color, 0, 1};
    }
  }
  DrawList::Batch& batch = list_.batches.back();
  const int first = batch.vertexCount;
  batch.vertexCount += count;
  return first;
}

void Canvas::JoinRings(const Outline& outline, int outer, int inner) {
  const int count = outline.Count();
  const std::size_t start = list_.indices.size();
  list_.indices.resize(start + 6 * static_cast<std::size_t>(count));
  list_.batches.back().indexCount += 6 * count;
  int* next = list_.indices.data() + start;
  for (int i = 0, last = count - 1; i < count; last = i++, next += 6) {
    next[0] = outer + last;
    next[1] = outer + i;
    next[2] = inner + i;
    next[3] = outer + last;
    next[4] = inner + i;
    next[5] = inner + last;
  }
}

// In level strips rather than a fan, whose long thin triangles are slow to fill.
void Canvas::FillRing(const Outline& outline, int ring) {
  const int half = outline.Count() / 2;
  for (int i = 0; i + 1 < half / 2; ++i) {
    JoinCorners(ring + i, ring + i + 1, ring + half - 2 - i, ring + half - 1 - i);
    JoinCorners(ring + half + i, ring + half + i + 1, ring + 2 * half - 2 - i, ring + 2 * half - 1 - i);
  }
  JoinCorners(ring, ring + half - 1, ring + half, ring + 2 * half - 1);
}

}  // namespace lumen
