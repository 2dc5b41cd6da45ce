#pragma once

// Outlines from sampled fields and pictures, and a ground that can be dug.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "fixedpoint/physics2d/aabb.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

class Body;
class World;

namespace MarchingSquares {

// The outlines, with their holes, of where a field is negative. It is sampled at the whole-numbered points
// from (0, 0) to (columns, rows); what reaches the border is closed along it.
std::vector<Vertices> DetectSquares(int columns, int rows, const std::function<FP(int x, int y)>& field);

}  // namespace MarchingSquares

namespace TextureConverter {

// The outlines, with their holes, of a picture's pixels whose alpha (the top byte) is above the threshold.
// Pixel (x, y) covers the square from that point to (x + 1, y + 1).
std::vector<Vertices> DetectVertices(std::span<const std::uint32_t> pixels, int width, FP hullTolerance = 0,
                                     std::uint8_t alphaThreshold = 20);

}  // namespace TextureConverter

namespace PolygonTools {

// The largest outline of a picture: without its holes, and with them.
Vertices CreatePolygon(std::span<const std::uint32_t> pixels, int width);
Vertices CreatePolygon(std::span<const std::uint32_t> pixels, int width, bool holeDetection);
// All of its outlines, simplified.
std::vector<Vertices> CreatePolygon(std::span<const std::uint32_t> pixels, int width, FP hullTolerance,
                                    std::uint8_t alphaThreshold, bool holeDetection);

}  // namespace PolygonTools

// Static ground kept as a grid of points, solid or not. It is built in square cells, one body each, so that a
// change rebuilds only the cells that it touches.
class Terrain {
 public:
  Terrain(World& world, const AABB& area, int pointsPerUnit, int pointsPerCell = 16);

  // Fills or digs out the points within a circle.
  void ModifyTerrain(KSVector2 center, FP radius, bool solid);
  // Sets every point from a function of its place in the world.
  void ApplyData(const std::function<bool(KSVector2)>& isSolid);
  // Brings the bodies up to date. Not for use during a step.
  void RegenerateTerrain();

 private:
  struct Cell {
    int x;
    int y;
    Body* body = nullptr;
    bool changed = false;
  };

  void Update(const std::function<bool(KSVector2, bool wasSolid)>& isSolid);
  void Rebuild(Cell& cell);
  KSVector2 PlaceOf(int x, int y) const;

  World& world_;
  KSVector2 origin_;
  FP spacing_;
  int pointsPerCell_;
  int columns_;
  int rows_;
  // Row by row, columns_ + 1 to a row.
  std::vector<bool> solid_;
  std::vector<Cell> cells_;
};

}  // namespace lumen::Keelson::Physics2D
