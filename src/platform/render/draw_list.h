#pragma once

#include <memory>
#include <vector>

#include "platform/render/image.h"

namespace lumen {

class Texture;

// A frame as triangles, ready for a rasteriser: pixels from the top left, colours multiplied by alpha.
struct DrawList {
  struct Vertex {
    float x;
    float y;
    Pixel color;
    float u;
    float v;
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
  };

  int width = 0;
  int height = 0;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Batch> batches;
  std::vector<Shape> shapes;
};

}  // namespace lumen
