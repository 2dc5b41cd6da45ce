#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/render/image.h"

namespace lumen {

class Texture;

// A growing array whose elements past its size outlive `clear`: a frame that is drawn into the same list
// again finds the last one's elements still in place, and `Keep` takes them up unwritten.
template <class T>
class KeptArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  using value_type = T;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return storage_.data(); }
  T* data() { return storage_.data(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  const T& operator[](std::size_t i) const { return storage_[i]; }
  T& operator[](std::size_t i) { return storage_[i]; }
  const T& back() const { return storage_[size_ - 1]; }

  void clear() { size_ = 0; }
  void push_back(const T& value) {
    if (size_ == storage_.size())
      storage_.push_back(value);
    else
      storage_[size_] = value;
    ++size_;
  }
  // The new elements are to be written: they hold whatever the last frame left there.
  void resize(std::size_t size) {
    if (size > storage_.size()) storage_.resize(size);
    size_ = size;
  }
  void append(const T* first, const T* last) {
    const std::size_t at = size_;
    resize(size_ + static_cast<std::size_t>(last - first));
    std::copy(first, last, data() + at);
  }

  // How many elements, from the first, still hold what was last written there.
  std::size_t KeptSize() const { return storage_.size(); }
  // Takes up the next `count` elements as they stand. They must lie within the kept size.
  void Keep(std::size_t count) { size_ += count; }

  friend bool operator==(const KeptArray& a, const KeptArray& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<T> storage_;
  std::size_t size_ = 0;
};

// A frame as triangles, ready for a rasteriser: pixels from the top left, colours multiplied by alpha.
struct DrawList {
  struct Vertex {
    float x;
    float y;
    Pixel color;
    float u;
    float v;

    bool operator==(const Vertex&) const = default;
  };

  // Right and bottom are exclusive.
  struct Clip {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Clip&) const = default;
  };

  // A run of triangles that share a texture (or have none) and a clip rectangle. Its indices count from its
  // own first vertex.
  struct Batch {
    std::shared_ptr<Texture> texture;
    unsigned revision = 0;  // the texture's, when it was drawn
    int level = 0;
    Clip clip;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
  };

  // Where one drawing call begins, or where it goes on in a new batch. A shape ends where the next begins, so
  // comparing two frames shape by shape tells which parts of the picture changed.
  struct Shape {
    int batch = 0;
    int firstVertex = 0;
    int firstIndex = 0;
    // Shapes with the same stamp, other than 0, have the same vertices and the same indices counted from
    // their first vertex. Each set of kept triangles gets a stamp of its own, never given again.
    std::uint64_t stamp = 0;
    // With a stamp: the pixels of the vertices, unclipped (see ShapeBounds).
    Clip reach;
  };
  // Pixels, inside its clip, that a shape paints opaquely whatever lies beneath: what earlier shapes draw
  // there never shows.
  struct Cover {
    int shape = 0;
    Clip pixels;
  };

  // Where a shape ends in the lists of vertices and of indices.
  int VertexEnd(std::size_t shape) const {
    return shape + 1 < shapes.size() ? shapes[shape + 1].firstVertex : static_cast<int>(vertices.size());
  }
  int IndexEnd(std::size_t shape) const {
    return shape + 1 < shapes.size() ? shapes[shape + 1].firstIndex : static_cast<int>(indices.size());
  }

  // Whether a shape was drawn by a slow decoration that stayed in place (lights that drift, a pulse, a
  // countdown): a change of it that nothing else accompanies may be shown a few frames later.
  bool IsCalm(std::size_t shape) const {
    const auto after = std::ranges::upper_bound(calmShapes, static_cast<int>(shape), {}, &ShapeRun::first);
    return after != calmShapes.begin() && static_cast<int>(shape) < std::prev(after)->end;
  }

  struct ShapeRun {
    int first = 0;
    int end = 0;
  };

  // What moves of itself, so that a later frame shows it elsewhere though nothing else changed: a slow
  // decoration (lights that drift, a pulse, a countdown), or a body that physics steps move (a ball, its
  // shadows, the cue). Tests that compare a frame with a later one leave these shapes aside.
  enum class Mover : std::uint8_t { decoration, body };
  struct MoverRun {
    int first = 0;
    int end = 0;
    Mover mover = Mover::decoration;
  };

  int width = 0;
  int height = 0;
  KeptArray<Vertex> vertices;
  KeptArray<int> indices;
  std::vector<Batch> batches;
  std::vector<Shape> shapes;
  // The calm shapes, in order.
  std::vector<ShapeRun> calmShapes;
  // The shapes of movers, in order.
  std::vector<MoverRun> movers;
  // The few shapes that cover something, in order.
  std::vector<Cover> covers;
};

}  // namespace lumen
