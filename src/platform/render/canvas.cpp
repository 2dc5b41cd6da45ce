/*
 * Builds a frame's draw list: vertices in screen pixels, triangles, batches that share a texture,
 * level and clip, and the shapes that mark stretches of them. A drawing method first makes a Call,
 * which may be answered from a CanvasCache; if not, the method tests whether anything shows, lets
 * UseTexture continue or open a batch, and adds vertices and triangles to the last batch.
 * UseTexture therefore has to come before AddVertex and AddTriangle. Record copies what a call
 * made into the cache, and Replay puts it back. Reset notes the old frame's shapes first, so that
 * Replay can leave unchanged elements where they lie.
 */
#include "platform/render/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/canvas_call.h"
#include "platform/render/damage.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

constexpr Rect kWholeTexture{0, 0, 1, 1};
// Bilinear filtering shrinks a picture this much without grain; beyond it, a halved copy takes over.
constexpr float kMostTexelsPerPixel = 2.2f;
constexpr int kDeepestLevel = 8;
constexpr float kLargestGlyphPixels = 200;

// A pixel belongs to a shape that covers its centre. Written so that an undefined position gives 0.
int ToPixel(float position, int limit) {
  // Rounds to the nearest pixel line: 2.4 gives 2 and 2.5 gives 3. The cap comes before the cast,
  // because a float too large for an int has no defined conversion.
  return position > 0 ? static_cast<int>(std::min(position, static_cast<float>(limit)) + 0.5f) : 0;
}

// Clips that do not overlap come out crossed: 0 to 10 with 20 to 30 gives left 20 and right 10.
// Nothing here straightens them.
DrawList::Clip Intersect(const DrawList::Clip& a, const DrawList::Clip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

int LevelForShrinkage(float texelsPerPixel) {
  // At 5 texels a pixel the loop halves twice, to 2.5 and 1.25, and returns level 2.
  int level = 0;
  for (; texelsPerPixel > kMostTexelsPerPixel && level < kDeepestLevel; texelsPerPixel /= 2) ++level;
  return level;
}

// Few enough sizes that a growing label reuses its glyphs, close enough that nobody sees the difference.
float GlyphPixelSize(float exact) {
  // 17.3 rounds to 17.5 and 70.9 to 70. Steps grow with the size, so the relative error stays
  // small.
  const float step = exact < 24 ? 0.5f : exact < 64 ? 1.0f : 2.0f;
  return std::clamp(std::round(exact / step) * step, 1.0f, kLargestGlyphPixels);
}

}  // namespace

// Where four grid lines cross one axis, and the texture coordinate at each.
struct Canvas::GridAxis {
  // A stretchable middle between two edges, which shrink together when they do not fit.
  static GridAxis Sliced(float start, float length, float low, float high, float natural) {
    // Edges of 20 and 20 in a length of 30 shrink by 0.75 to 15 each, and the middle closes to
    // nothing. The texture coordinates stay as they are, so the edges are squeezed, not cut off.
    const float fit = low + high > length ? length / (low + high) : 1;
    return {{start, start + low * fit, start + length - high * fit, start + length},
            {0, low / natural, 1 - high / natural, 1}};
  }

  // The whole span with a rim of one pixel across each end, for fading the edge.
  static GridAxis Rimmed(float start, float length, float pixel, float uvStart, float uvLength) {
    // A span from 0 to 10 with a pixel of 1 gets lines at -0.5, 0.5, 9.5 and 10.5. The limit of
    // half the length keeps the inner lines from crossing on thin shapes, and copysign keeps the
    // order for a negative length. The length must not be 0, which IsVisible rules out beforehand.
    const float half = std::copysign(std::min(pixel, std::abs(length)) / 2, length);
    const float inset = uvLength * half / length;
    return {{start - half, start + half, start + length - half, start + length + half},
            {uvStart, uvStart + inset, uvStart + uvLength - inset, uvStart + uvLength}};
  }

  std::array<float, 4> position;
  std::array<float, 4> uv;
};

void Canvas::Reset(int width, int height) {
  // Has to run before the lists are cleared, since it reads the old shapes, batches and their
  // ends.
  KeepShapes();
  list_.width = width;
  list_.height = height;
  list_.vertices.clear();
  list_.indices.clear();
  list_.batches.clear();
  list_.shapes.clear();
  list_.calmShapes.clear();
  list_.movers.clear();
  list_.covers.clear();
  // Cleared directly, so that ResetSettings finds nothing to switch off and does not close a run
  // of the old frame in the emptied lists.
  calm_ = false;
  mover_.reset();
  ResetSettings();
}

void Canvas::ResetSettings() {
  transform_ = {};
  opacity_ = 1;
  additive_ = false;
  // Goes through the setters, because in the middle of a frame an open run of calm or moving
  // shapes has to be closed and listed.
  SetCalm(false);
  SetMover(std::nullopt);
  // The lowest clip is the whole canvas. PopClip leaves it in place, so clips_.back() can be read
  // without a test.
  clips_.assign(1, {0, 0, Width(), Height()});
}

int Canvas::NextShape() const {
  // A last shape that is still empty is taken over by the next drawing call: it is the first of a run, or
  // not of it after all.
  const bool lastIsEmpty = !list_.shapes.empty() &&
                           list_.shapes.back().firstVertex == static_cast<int>(list_.vertices.size()) &&
                           list_.shapes.back().firstIndex == static_cast<int>(list_.indices.size());
  return static_cast<int>(list_.shapes.size()) - (lastIsEmpty ? 1 : 0);
}

// Shapes from moverFrom_ up to, but not including, the next one form a run. It enters the list
// when the mover changes or is dropped, so a mover that is still set is not listed yet.
void Canvas::SetMover(std::optional<DrawList::Mover> mover) {
  if (mover == mover_) return;
  const int next = NextShape();
  if (mover_ && next > moverFrom_) list_.movers.push_back({moverFrom_, next, *mover_});
  mover_ = mover;
  moverFrom_ = next;
}

void Canvas::ChangeCalm(bool calm) {
  calm_ = calm;
  const int next = NextShape();
  if (calm) {
    calmFrom_ = next;
  } else if (next > calmFrom_) {
    // The end is exclusive: a run from 3 with next shape 5 holds shapes 3 and 4. A run in which
    // nothing was drawn is left out.
    list_.calmShapes.push_back({calmFrom_, next});
  }
}

// The stack holds intersections, so a nested clip can only narrow and the top entry alone says
// where drawing may land.
void Canvas::PushClip(const Rect& rect) { clips_.push_back(Intersect(clips_.back(), ScreenBounds(rect))); }

void Canvas::PopClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

bool Canvas::IsVisible(const Rect& rect) const {
  // Tests for exactly 0, since ScreenBounds works with absolute sizes and a negative width still
  // has proper bounds.
  if (opacity_ <= 0 || rect.width == 0 || rect.height == 0 || clips_.back().Empty()) return false;
  const DrawList::Clip bounds = ScreenBounds(rect);
  const DrawList::Clip& clip = clips_.back();
  // A shape thinner than a pixel has empty bounds and still shows, so touching the clip counts.
  const bool onScreen =
      bounds.right > 0 && bounds.left < Width() && bounds.bottom > 0 && bounds.top < Height();
  // ToPixel squeezes far-off positions to the canvas edge: a rectangle well to the left gets
  // bounds 0 to 0, which would touch a clip starting at 0. The strict onScreen test drops it. The
  // scale tests keep later divisions by the scale, as in LevelFor and AddSmoothQuad, away from
  // zero.
  return onScreen && bounds.right >= clip.left && bounds.left <= clip.right && bounds.bottom >= clip.top &&
         bounds.top <= clip.bottom && transform_.ScaleX() > 0 && transform_.ScaleY() > 0;
}

void Canvas::FillRect(const Rect& rect, const Color& color) {
  // Made before the early returns, so that a call that shows nothing still takes its turn in the
  // order by which the cache matches calls.
  const Call call(*this, rect, color);
  if (call.IsReplayed() || color.a <= 0 || !IsVisible(rect)) return;
  UseTexture(nullptr, 0);
  AddSmoothQuad(rect, Blendable(color), kWholeTexture);
}

void Canvas::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect, const Color& tint,
                         const Rect& uv) {
  const Call call(*this, texture, rect, tint, uv);
  if (call.IsReplayed() || !texture || tint.a <= 0 || !IsVisible(rect)) return;
  UseTexture(texture, LevelFor(*texture, rect, uv));
  AddSmoothQuad(rect, Blendable(tint), uv);
}

void Canvas::DrawSliced(const std::shared_ptr<Texture>& texture, const Rect& rect, const Borders& borders,
                        const Color& tint) {
  const Call call(*this, texture, rect, borders, tint);
  if (call.IsReplayed() || !texture || tint.a <= 0 || !IsVisible(rect)) return;
  const Vector2 natural = texture->NaturalSize();
  // The edges keep their natural size, so the level follows from the texture's density and the
  // size of a pixel, not from the rectangle as in DrawTexture.
  UseTexture(texture, LevelForShrinkage(texture->Density() * PixelSize()));
  const Pixel color = Blendable(tint);
  AddGrid(GridAxis::Sliced(rect.x, rect.width, borders.left, borders.right, natural.x),
          GridAxis::Sliced(rect.y, rect.height, borders.bottom, borders.top, natural.y), color, color);
}

void Canvas::DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                      const std::shared_ptr<Texture>& texture) {
  const Call call(*this, vertices, indices, texture);
  if (call.IsReplayed() || opacity_ <= 0 || clips_.back().Empty()) return;
  UseTexture(texture, 0);
  // The caller's indices count from its own first vertex, the batch's from the batch's. With 12
  // vertices already in the batch, mesh index 2 becomes 14. This must be read before the vertices
  // are added.
  const int first = list_.batches.back().vertexCount;
  for (const MeshVertex& vertex : vertices) AddVertex(vertex.position, Blendable(vertex.color), vertex.uv);
  // An incomplete last triangle is ignored: seven indices make two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
  }
}

float Canvas::DrawText(const Font& font, std::u32string_view text, Vector2 pen, float size,
                       const Color& color) {
  // AtlasGeneration is among the arguments compared, so glyph triangles made under another
  // generation are not copied.
  Call call(*this, &font, font.AtlasGeneration(), text, pen, size, color);
  if (call.IsReplayed()) return call.Result();
  // No glyph is wider than two ems, which lets far-off text be dropped before it is laid out.
  const Rect reach{pen.x - size, pen.y - size, size * 2 * static_cast<float>(text.size() + 1), size * 3};
  // The caller is owed the width even when nothing is drawn, so dropped text is measured instead.
  if (color.a <= 0 || !IsVisible(reach)) return call.Returns(font.Measure(text, size));

  const Affine outer = transform_;
  const float exactPixels = size * outer.ScaleY();
  const float pixels = GlyphPixelSize(exactPixels);
  // Upright, unmirrored text with equal scales can be placed pixel by pixel at the glyph's own
  // size. Other text, and text above the largest glyph size, goes through the full transform.
  const bool onPixelGrid = outer.IsUpright() && outer.xAxis.x > 0 && exactPixels <= kLargestGlyphPixels &&
                           std::abs(outer.xAxis.x - outer.yAxis.y) < 0.01f;
  const Pixel ink = Blendable(color);
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0) width += font.Kerning(text[i - 1], text[i], size);
    const Vector2 at{pen.x + width, pen.y};
    width += font.Advance(text[i], size);

    int subpixelStep = 0;
    if (onPixelGrid) {
      const Vector2 screen = outer.Apply(at);
      // Adding half a step makes the cuts below round to the nearest step. If there were 4 steps,
      // 10.3 would become 10.425, column 10 and step 1, while 10.9 would become 11.025, column 11
      // and step 0. The cap on the step covers an x just below 0, where the difference can round
      // up to 1.
      const float x = screen.x + 0.5f / Font::kSubpixelSteps;
      const float column = std::floor(x);
      subpixelStep =
          std::min(static_cast<int>((x - column) * Font::kSubpixelSteps), Font::kSubpixelSteps - 1);
      // Only this glyph's place is rounded; `width` keeps the exact sum, so the errors do not add
      // up along the line.
      transform_ = Affine::Translation({column, std::floor(screen.y + 0.5f)});
    } else {
      // Glyph bounds are in pixels of the rendered size, so they are scaled back to text units
      // first. Text of 400 pixels uses glyphs of 200, enlarged twice.
      transform_ = outer * Affine::Translation(at) * Affine::Scaling(size / pixels, size / pixels);
    }
    const Font::Glyph& glyph = font.Render(text[i], pixels, subpixelStep);
    // A glyph without a page, whose advance is already counted, leaves just a gap.
    if (!glyph.page) continue;
    UseTexture(glyph.page, 0);
    AddQuad(glyph.bounds, ink, glyph.uv);
  }
  // AddVertex reads transform_, so later shapes would land at the last glyph if it were not put
  // back.
  transform_ = outer;
  return call.Returns(width);
}

void Canvas::BeginCache(CanvasCache& cache) {
  cache_ = &cache;
  // Matching starts again at the first entry, while the old entries stay to be compared. The
  // canvas holds one cache at a time: a second BeginCache replaces the first, and the cache must
  // live until EndCache.
  cache.used_ = 0;
}

void Canvas::EndCache() {
  if (!cache_) return;
  // Calls that did not come this time are forgotten, so that a widget that draws less keeps less.
  cache_->entries_.resize(cache_->used_);
  cache_ = nullptr;
}

// Keeps one cover a shape, the latest. Since it belongs to the last shape, the list stays in
// rising shape order, which Record relies on. At least one shape must exist.
void Canvas::AddCover(const DrawList::Clip& pixels) {
  const int shape = static_cast<int>(list_.shapes.size()) - 1;
  if (!list_.covers.empty() && list_.covers.back().shape == shape) {
    list_.covers.back().pixels = pixels;
  } else {
    list_.covers.push_back({shape, pixels});
  }
}

void Canvas::BeginShape() {
  const DrawList::Shape shape{static_cast<int>(list_.batches.size()) - 1,
                              static_cast<int>(list_.vertices.size()),
                              static_cast<int>(list_.indices.size())};
  if (!list_.shapes.empty()) {
    // An empty last shape is overwritten, so a batch opened right after a shape began points that
    // shape at the new batch and leaves no empty one behind.
    DrawList::Shape& last = list_.shapes.back();
    if (last.firstVertex == shape.firstVertex && last.firstIndex == shape.firstIndex) {
      last = shape;
      return;
    }
  }
  list_.shapes.push_back(shape);
}

// What the lists hold when the next frame begins: where it draws the same stamp at the same place, with its
// indices counted from the same base, the elements are already there.
void Canvas::KeepShapes() {
  kept_.clear();
  for (std::size_t i = 0; i < list_.shapes.size(); ++i) {
    const DrawList::Shape& shape = list_.shapes[i];
    // A shape begun before there was a batch has batch -1 and no vertices to count from.
    const int shift = shape.batch < 0 ? 0 : shape.firstVertex - list_.batches[shape.batch].firstVertex;
    kept_.push_back({shape.stamp, shape.firstVertex, shape.firstIndex, list_.VertexEnd(i) - shape.firstVertex,
                     list_.IndexEnd(i) - shape.firstIndex, shift});
  }
}

bool Canvas::IsKept(std::uint64_t stamp, int shift, const CanvasCache::Part& part) const {
  const std::size_t shape = list_.shapes.size() - 1;
  // Shapes are compared by their position in the list, so a shape beyond the old frame's count has
  // no counterpart.
  if (shape >= kept_.size()) return false;
  const KeptShape& kept = kept_[shape];
  const auto vertex = static_cast<int>(list_.vertices.size());
  const auto index = static_cast<int>(list_.indices.size());
  // The shift must agree too, because the kept indices already include it. Shapes stamped 0 never
  // match, as recorded stamps start at 1.
  return kept.stamp == stamp && kept.firstVertex == vertex && kept.firstIndex == index &&
         kept.vertexCount == part.vertexCount && kept.indexCount == part.indexCount && kept.shift == shift &&
         vertex + part.vertexCount <= static_cast<int>(list_.vertices.KeptSize()) &&
         index + part.indexCount <= static_cast<int>(list_.indices.KeptSize());
}

void Canvas::Replay(const CanvasCache::Entry& entry) {
  const DrawList::Vertex* vertex = entry.vertices.data();
  const int* index = entry.indices.data();
  std::uint64_t stamp = entry.stamp;
  for (const CanvasCache::Part& part : entry.parts) {
    // Comes first because it may add a batch and a shape, which would leave the references below
    // pointing at the wrong ones.
    UseTexture(part.texture, part.level);
    DrawList::Batch& batch = list_.batches.back();
    DrawList::Shape& shape = list_.shapes.back();
    const int base = batch.vertexCount;
    // Only a shape that holds this part and nothing else takes its stamp.
    const bool isOwnShape = shape.firstVertex == static_cast<int>(list_.vertices.size()) &&
                            shape.firstIndex == static_cast<int>(list_.indices.size());
    shape.stamp = isOwnShape ? stamp : 0;
    shape.reach = part.reach;
    if (!part.cover.Empty()) AddCover(part.cover);
    if (isOwnShape && IsKept(stamp, base, part)) {
      list_.vertices.Keep(part.vertexCount);
      list_.indices.Keep(part.indexCount);
    } else {
      list_.vertices.append(vertex, vertex + part.vertexCount);
      const std::size_t first = list_.indices.size();
      list_.indices.resize(first + part.indexCount);
      int* to = list_.indices.data() + first;
      // Stored indices count from the part's first vertex: with 40 vertices already in the batch,
      // 2 becomes 42.
      for (int i = 0; i < part.indexCount; ++i) to[i] = index[i] + base;
    }
    batch.vertexCount += part.vertexCount;
    batch.indexCount += part.indexCount;
    vertex += part.vertexCount;
    index += part.indexCount;
    // Advances for a part that shared its shape as well, so that the numbers stay in step with
    // those Record gave out.
    ++stamp;
  }
}

// Splits what the call added into one part for each batch it touched, with the vertices and
// indices of the parts stored end to end.
void Canvas::Record(const Call& call) {
  // Shared by all canvases and caches, so two recordings do not get the same stamp.
  static std::uint64_t lastStamp = 0;
  CanvasCache::Entry& entry = cache_->entries_[call.entry_];
  entry.parts.clear();
  entry.indices.clear();
  entry.vertices.assign(list_.vertices.begin() + static_cast<std::ptrdiff_t>(call.vertexStart_),
                        list_.vertices.end());
  entry.stamp = lastStamp + 1;
  std::size_t shape = call.shapeStart_;
  // Starts one batch early, since the call may have added to the batch that was already open.
  const std::size_t firstBatch = call.batchStart_ > 0 ? call.batchStart_ - 1 : 0;
  for (std::size_t b = firstBatch; b < list_.batches.size(); ++b) {
    const DrawList::Batch& batch = list_.batches[b];
    // Leaves out what the batch held before the call. With a batch of 40 vertices from 100 and a
    // call that began at 120, the part starts at 120 and has 100 + 40 - 120 = 20 vertices.
    const int firstVertex = std::max(batch.firstVertex, static_cast<int>(call.vertexStart_));
    const int firstIndex = std::max(batch.firstIndex, static_cast<int>(call.indexStart_));
    const int vertexCount = batch.firstVertex + batch.vertexCount - firstVertex;
    const int indexCount = batch.firstIndex + batch.indexCount - firstIndex;
    // The batch that was open when the call began, and that it did not add to.
    if (b + 1 == call.batchStart_ && vertexCount == 0 && indexCount == 0) continue;
    const DrawList::Clip reach =
        VertexReach(std::span(list_.vertices.data() + firstVertex, static_cast<std::size_t>(vertexCount)));
    // Triangles added to a shape after those that cover part of it paint the same over them in every frame
    // that holds the shape, so a cover holds for whatever shape the part is copied into.
    DrawList::Clip cover;
    // Covers lie in rising shape order, so walking back meets the batch's latest one first and can
    // stop at a shape from before the call.
    for (auto it = list_.covers.rbegin();
         it != list_.covers.rend() && it->shape >= static_cast<int>(call.shapeStart_); ++it) {
      if (list_.shapes[it->shape].batch == static_cast<int>(b)) {
        cover = it->pixels;
        break;
      }
    }
    entry.parts.push_back({batch.texture, batch.level, vertexCount, indexCount, reach, cover});
    // In the example of 100 and 120 the shift is 20, so batch index 23 is stored as 3.
    const int shift = firstVertex - batch.firstVertex;
    for (int i = firstIndex; i < firstIndex + indexCount; ++i)
      entry.indices.push_back(list_.indices[i] - shift);
    // The part's own shape, when nothing else went into it, takes its stamp.
    while (shape < list_.shapes.size() && list_.shapes[shape].batch < static_cast<int>(b)) ++shape;
    if (shape == list_.shapes.size()) continue;
    DrawList::Shape& own = list_.shapes[shape];
    if (own.batch == static_cast<int>(b) && own.firstVertex == firstVertex && own.firstIndex == firstIndex &&
        list_.VertexEnd(shape) == firstVertex + vertexCount &&
        list_.IndexEnd(shape) == firstIndex + indexCount) {
      // Parts count on from the entry's stamp: for stamp 51, three parts have 51, 52 and 53.
      own.stamp = entry.stamp + entry.parts.size() - 1;
      own.reach = reach;
    }
  }
  // An entry without parts still uses up one number.
  lastStamp += std::max<std::size_t>(entry.parts.size(), 1);
}

// Colours travel multiplied by their alpha. One blend rule then serves both covering and, with alpha 0,
// adding.
Pixel Canvas::Blendable(const Color& color) const {
  const float alpha = std::clamp(color.a * opacity_, 0.0f, 1.0f);
  // Red 1, green 0.5 and alpha 0.5 at opacity 0.5 give an alpha of 0.25, red 0.25 and green 0.125.
  return Pixel::From({color.r * alpha, color.g * alpha, color.b * alpha, additive_ ? 0 : alpha});
}

DrawList::Clip Canvas::ScreenBounds(const Rect& rect) const {
  const Vector2 center = transform_.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
  // The absolute parts of both axes add up to the half size of the upright box round the turned
  // rectangle, so the four corners need not be transformed.
  const float halfWidth =
      (std::abs(transform_.xAxis.x * rect.width) + std::abs(transform_.yAxis.x * rect.height)) / 2;
  const float halfHeight =
      (std::abs(transform_.xAxis.y * rect.width) + std::abs(transform_.yAxis.y * rect.height)) / 2;
  // Clips count from the top: on a canvas 100 high, a centre at 30 with half height 10 covers rows
  // 60 to 80.
  const float fromTop = static_cast<float>(Height()) - center.y;
  return {ToPixel(center.x - halfWidth, Width()), ToPixel(fromTop - halfHeight, Height()),
          ToPixel(center.x + halfWidth, Width()), ToPixel(fromTop + halfHeight, Height())};
}

float Canvas::PixelSize() const { return 2 / (transform_.ScaleX() + transform_.ScaleY()); }

int Canvas::LevelFor(const Texture& texture, const Rect& rect, const Rect& uv) const {
  const float across =
      std::abs(static_cast<float>(texture.Width()) * uv.width / rect.width) / transform_.ScaleX();
  const float up =
      std::abs(static_cast<float>(texture.Height()) * uv.height / rect.height) / transform_.ScaleY();
  // The direction that shrinks less decides, so a picture squeezed one way keeps its detail the
  // other way. Shrinkages of 4 and 2 give level 0.
  return LevelForShrinkage(std::min(across, up));
}

void Canvas::UseTexture(const std::shared_ptr<Texture>& texture, int level) {
  if (!list_.batches.empty()) {
    const DrawList::Batch& last = list_.batches.back();
    // Only the last batch may be continued. Adding to an earlier one would put the new shape under
    // what was drawn since.
    if (last.texture == texture && last.level == level && last.clip == clips_.back()) return;
  }
  list_.batches.push_back({.texture = texture,
                           .revision = texture ? texture->Revision() : 0,
                           .level = level,
                           .clip = clips_.back(),
                           .firstVertex = static_cast<int>(list_.vertices.size()),
                           .firstIndex = static_cast<int>(list_.indices.size())});
  BeginShape();
}

int Canvas::AddVertex(Vector2 position, Pixel color, Vector2 uv) {
  const Vector2 screen = transform_.Apply(position);
  // Position and texture coordinate both turn from y up to y down here, and nowhere later.
  list_.vertices.push_back({screen.x, static_cast<float>(Height()) - screen.y, color,
                            std::clamp(uv.x, 0.0f, 1.0f), std::clamp(1 - uv.y, 0.0f, 1.0f)});
  // The index counts within the batch, which is what AddTriangle stores.
  return list_.batches.back().vertexCount++;
}

void Canvas::AddTriangle(int a, int b, int c) {
  for (int index : {a, b, c}) list_.indices.push_back(index);
  list_.batches.back().indexCount += 3;
}

// The corners go round the shape.
void Canvas::JoinCorners(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Canvas::AddQuad(const Rect& rect, Pixel color, const Rect& uv) {
  const int first = AddVertex({rect.x, rect.y}, color, {uv.x, uv.y});
  AddVertex({rect.x + rect.width, rect.y}, color, {uv.x + uv.width, uv.y});
  AddVertex({rect.x + rect.width, rect.y + rect.height}, color, {uv.x + uv.width, uv.y + uv.height});
  AddVertex({rect.x, rect.y + rect.height}, color, {uv.x, uv.y + uv.height});
  JoinCorners(first, first + 1, first + 2, first + 3);
}

void Canvas::AddGrid(const GridAxis& across, const GridAxis& up, Pixel color, Pixel rim) {
  const int first = list_.batches.back().vertexCount;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const bool onRim = row % 3 == 0 || column % 3 == 0;
      AddVertex({across.position[column], up.position[row]}, onRim ? rim : color,
                {across.uv[column], up.uv[row]});
      const int corner = first + row * 4 + column;
      // Joins the cell below and to the left. At row 1, column 1 the corner is first + 5, and the
      // four are first, first + 1, first + 5 and first + 4.
      if (row > 0 && column > 0) JoinCorners(corner - 5, corner - 4, corner, corner - 1);
    }
  }
}

// Upright edges stay hard, so that neighbours meet without a seam; slanted ones would show steps, and fade.
void Canvas::AddSmoothQuad(const Rect& rect, Pixel color, const Rect& uv) {
  // For slanted shapes, 1 / scale is the width of one screen pixel in the rectangle's own units.
  if (transform_.IsUpright()) return AddQuad(rect, color, uv);
  AddGrid(GridAxis::Rimmed(rect.x, rect.width, 1 / transform_.ScaleX(), uv.x, uv.width),
          GridAxis::Rimmed(rect.y, rect.height, 1 / transform_.ScaleY(), uv.y, uv.height), color, Pixel{});
}

}  // namespace lumen
