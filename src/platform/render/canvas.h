#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/affine.h"
#include "platform/render/draw_list.h"

namespace lumen {

class Font;
class Texture;

// The widths of a picture's edges that keep their size when it is stretched, in the picture's own units.
struct Borders {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// The look of a rounded rectangle. A radius of half the shorter side or more gives a pill or a disc.
struct BoxStyle {
  Color top{1, 1, 1, 1};
  Color bottom{1, 1, 1, 1};
  float radius = 0;
  float borderWidth = 0;  // inside the rectangle
  Color border{0, 0, 0, 0};
  Color shadow{0, 0, 0, 0};
  float shadowBlur = 0;
  Vector2 shadowOffset{0, 0};
};

struct MeshVertex {
  Vector2 position;
  Color color{1, 1, 1, 1};
  Vector2 uv{0, 0};
};

// What one widget or renderer drew in the last frame. While the canvas holds it, a drawing call with the same
// arguments in the same setting (transform, opacity, blending, clip) copies the triangles that it made last
// time instead of making them again. Calls are matched in the order in which they came.
class CanvasCache {
 private:
  friend class Canvas;

  struct Part {
    std::shared_ptr<Texture> texture;
    int level = 0;
    int vertexCount = 0;
    int indexCount = 0;
    DrawList::Clip reach;
    DrawList::Clip cover;
  };
  struct Entry {
    std::vector<std::byte> key;
    std::vector<Part> parts;
    std::vector<DrawList::Vertex> vertices;
    std::vector<int> indices;  // each part's counted from its own first vertex
    float result = 0;
    // Of the first part's shape; the next parts' follow on.
    std::uint64_t stamp = 0;
  };

  std::vector<Entry> entries_;
  std::size_t used_ = 0;
};

// Collects a frame's shapes, later ones over earlier ones. Everything given to it, texture coordinates
// included, has x to the right and y UP: a Rect's x and y are its bottom left corner. The transform takes
// those units to screen pixels, counted from the bottom left.
class Canvas {
 public:
  Canvas(int width, int height) { Reset(width, height); }
  // Starts a new frame, keeping the memory of the last.
  void Reset(int width, int height);
  // Drops the transform, the opacity, the blending and the clips that were set.
  void ResetSettings();
  int Width() const { return list_.width; }
  int Height() const { return list_.height; }
  const DrawList& List() const { return list_; }

  const Affine& GetTransform() const { return transform_; }
  void SetTransform(const Affine& transform) { transform_ = transform; }
  // Multiplies the alpha of whatever is drawn from now on.
  float Opacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = opacity; }
  // While set, shapes add their light to what is under them instead of covering it.
  void SetAdditive(bool additive) { additive_ = additive; }
  // While set, the shapes drawn are calm (see DrawList::IsCalm). Only a slow decoration that has not moved
  // since the last frame sets it.
  bool IsCalm() const { return calm_; }
  void SetCalm(bool calm) {
    if (calm != calm_) ChangeCalm(calm);
  }

  // While set, the shapes drawn are of a thing that moves of itself (see DrawList::Mover).
  std::optional<DrawList::Mover> CurrentMover() const { return mover_; }
  void SetMover(std::optional<DrawList::Mover> mover);

  // Narrows drawing to the upright bounds of `rect` under the current transform.
  void PushClip(const Rect& rect);
  void PopClip();
  // False when nothing of `rect` would show. The drawing calls make this test themselves.
  bool IsVisible(const Rect& rect) const;

  void FillRect(const Rect& rect, const Color& color);
  void DrawBox(const Rect& rect, const BoxStyle& style);
  void FillCircle(Vector2 center, float radius, const Color& color);
  // `radius` reaches the middle of the stroke.
  void StrokeCircle(Vector2 center, float radius, float width, const Color& color);
  void DrawLine(Vector2 from, Vector2 to, float width, const Color& color);
  void DrawPolyline(std::span<const Vector2> points, float width, const Color& color, bool closed = false);

  // A null texture draws nothing. `uv` picks a part of the picture; a negative width or height mirrors it.
  void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& rect,
                   const Color& tint = Color{1, 1, 1, 1}, const Rect& uv = Rect{0, 0, 1, 1});
  void DrawSliced(const std::shared_ptr<Texture>& texture, const Rect& rect, const Borders& borders,
                  const Color& tint = Color{1, 1, 1, 1});
  // Three indices a triangle; edges are not smoothed. Here a null texture means plain colours.
  void DrawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices,
                const std::shared_ptr<Texture>& texture = nullptr);

  // One line of glyphs from `pen`, the left end of the baseline. Returns its width.
  float DrawText(const Font& font, std::u32string_view text, Vector2 pen, float size, const Color& color);

  // While it lives, drawing calls look in `cache` first, and leave what they made there.
  class Caching {
   public:
    Caching(Canvas& canvas, CanvasCache& cache) : canvas_(canvas) { canvas.BeginCache(cache); }
    ~Caching() { canvas_.EndCache(); }
    Caching(const Caching&) = delete;
    Caching& operator=(const Caching&) = delete;

   private:
    Canvas& canvas_;
  };

 private:
  struct Outline;
  struct GridAxis;
  class Call;
  // A shape of the frame that this canvas drew last, whose triangles are still in its lists.
  struct KeptShape {
    std::uint64_t stamp = 0;
    int firstVertex = 0;
    int firstIndex = 0;
    int vertexCount = 0;
    int indexCount = 0;
    int shift = 0;  // from its batch's first vertex
  };

  // Where the next drawing call's shape will stand in the list.
  int NextShape() const;
  void ChangeCalm(bool calm);
  void BeginCache(CanvasCache& cache);
  void EndCache();

  Pixel Blendable(const Color& color) const;
  DrawList::Clip ScreenBounds(const Rect& rect) const;
  void UseTexture(const std::shared_ptr<Texture>& texture, int level);
  void BeginShape();
  void KeepShapes();
  bool IsKept(std::uint64_t stamp, int shift, const CanvasCache::Part& part) const;
  void Replay(const CanvasCache::Entry& entry);
  void Record(const Call& call);
  int AddVertex(Vector2 position, Pixel color, Vector2 uv = Vector2{0, 0});
  void AddTriangle(int a, int b, int c);
  void JoinCorners(int a, int b, int c, int d);
  void AddQuad(const Rect& rect, Pixel color, const Rect& uv);
  void AddGrid(const GridAxis& across, const GridAxis& up, Pixel color, Pixel rim);
  void AddSmoothQuad(const Rect& rect, Pixel color, const Rect& uv);
  int AddRing(const Outline& outline, float inset, const Color& bottom, const Color& top);
  void JoinRings(const Outline& outline, int outer, int inner);
  void FillRing(const Outline& outline, int ring);
  void AddLineRow(Vector2 center, Vector2 side, float halfWidth, Pixel color, bool joinToLast);
  void DrawShadow(const Rect& rect, const BoxStyle& style);
  void NoteCover(const Rect& inside, const BoxStyle& style);
  void AddCover(const DrawList::Clip& pixels);
  float PixelSize() const;
  int LevelFor(const Texture& texture, const Rect& rect, const Rect& uv) const;

  DrawList list_;
  Affine transform_;
  float opacity_ = 1;
  bool additive_ = false;
  bool calm_ = false;
  int calmFrom_ = 0;
  std::optional<DrawList::Mover> mover_;
  int moverFrom_ = 0;
  std::vector<DrawList::Clip> clips_;
  CanvasCache* cache_ = nullptr;
  int callDepth_ = 0;
  KeptArray<std::byte> key_;
  std::vector<KeptShape> kept_;
};

}  // namespace lumen
