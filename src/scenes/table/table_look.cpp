// The table as it is seen. Every shape comes from the same plan as the colliders.

#include "platform/render/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "scenes/table/table_parts.h"
#include "scenes/table/table_plan.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

using namespace table_plan;

constexpr Color kDefaultCloth = Color::Rgb(0x1AA08C);
constexpr Color kHoleColor = Color::Rgb(0x04070C);
constexpr Color kBrass = Color::Rgb(0xC9973F);
constexpr Color kIvory = Color::Rgb(0xF3E3C0);
constexpr float kPixel = 1 / kCanvasUnitsPerBall;

// A layer of the picture, painted in world units with the renderer's material.
class Painting : public Renderer {
 public:
  using Paint = void (*)(Canvas&, const Material&);

  explicit Painting(Paint paint) : paint_(paint) {}
  void Draw(Canvas& canvas) override { paint_(canvas, *material); }

 private:
  Paint paint_;
};

// The edges of a mesh are not smoothed, so they get a fine line.
void FillQuad(Canvas& canvas, const std::array<Vector2, 4>& corners, Color outer, Color inner, Color edge) {
  const std::array<MeshVertex, 4> vertices{
      {{corners[0], outer}, {corners[1], inner}, {corners[2], inner}, {corners[3], outer}}};
  constexpr std::array kTriangles{0, 1, 2, 0, 2, 3};
  canvas.DrawMesh(vertices, kTriangles);
  if (edge.a > 0) canvas.DrawPolyline(corners, kPixel, edge, /*closed=*/true);
}

// Leaves out what the cloth will cover, which spares a machine without a graphics card half a screen.
template <class Paint>
void PaintAroundCloth(Canvas& canvas, Paint paint) {
  constexpr Vector2 kFar{500, 500};
  constexpr Vector2 kNear = kCloth.Max();
  for (const float side : {-1.0f, 1.0f}) {
    for (const Rect& strip : {Rect::FromCorners({-kFar.x, side * kNear.y}, {kFar.x, side * kFar.y}),
                              Rect::FromCorners({side * kNear.x, -kNear.y}, {side * kFar.x, kNear.y})}) {
      canvas.PushClip(strip);
      paint();
      canvas.PopClip();
    }
  }
}

void PaintRoom(Canvas& canvas, const Material& material) {
  constexpr BoxStyle kTableShadow{.top = Color::kClear,
                                  .bottom = Color::kClear,
                                  .radius = kRailWidth,
                                  .shadow = Color::kBlack.WithAlpha(0.6f),
                                  .shadowBlur = 0.7f,
                                  .shadowOffset = {0, -0.35f}};
  const Affine view = canvas.GetTransform();
  const Rect screen{0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())};
  PaintAroundCloth(canvas, [&] {
    canvas.SetTransform({});
    canvas.DrawTexture(material.mainTexture, screen);
    canvas.SetTransform(view);
    canvas.DrawBox(kOutline, kTableShadow);
  });
}

void PaintTray(Canvas& canvas, const Material&) {
  constexpr Color kFloor = Color::Rgb(0x0A111D);
  constexpr Color kWire = Color::Rgb(0x7C8CA6);
  canvas.DrawBox(kTray, {.top = kFloor,
                         .bottom = kFloor,
                         .radius = 0.75f,
                         .borderWidth = 2 * kPixel,
                         .border = Color::Rgb(0x3A5580)});
  for (const float side : {-0.26f, 0.26f}) {
    const Vector2 bend{kTrayLane + side, kTrayEntry.y + side};
    const std::array<Vector2, 5> wire{{{kTray.x, bend.y},
                                       bend - Vector2{0.4f, 0},
                                       bend - Vector2{0.12f, 0.12f},
                                       bend - Vector2{0, 0.4f},
                                       {bend.x, TraySlot(0).y}}};
    canvas.DrawPolyline(wire, 2 * kPixel, kWire);
  }
}

// Shades the frame between two rectangles that are centred on the origin.
void FillFrame(Canvas& canvas, const Rect& outer, const Rect& inner, Color outerColor, Color innerColor) {
  constexpr Vector2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    FillQuad(canvas,
             {Scale(outer.Max(), kCorners[i]), Scale(inner.Max(), kCorners[i]),
              Scale(inner.Max(), kCorners[i + 1]), Scale(outer.Max(), kCorners[i + 1])},
             outerColor, innerColor, Color::kClear);
  }
}

void PaintCushions(Canvas& canvas, Color cloth) {
  static const std::vector<Cushion> cushions = Cushions();
  // Their shadow, which deepens into the pockets' mouths.
  constexpr Color kShade = Color::kBlack.WithAlpha(0.34f);
  FillFrame(canvas, kBed, kBed.Grown(-0.42f), kShade, Color::kClear);
  FillFrame(canvas, kCloth, kBed, Color::kBlack.WithAlpha(0.55f), kShade);
  for (const Cushion& cushion : cushions) {
    FillQuad(canvas, cushion, Lerp(cloth, Color::kBlack, 0.22f), Lerp(cloth, Color::kBlack, 0.04f),
             Lerp(cloth, Color::kWhite, 0.16f));
  }
}

void PaintCloth(Canvas& canvas, const Material& cloth) {
  // It reaches under the rails, so that no seam shows.
  canvas.DrawTexture(cloth.mainTexture, kCloth.Grown(0.1f), cloth.color);
  canvas.DrawLine({kHeadString, kBed.y}, {kHeadString, kBed.Max().y}, 1.5f * kPixel,
                  Color::kWhite.WithAlpha(0.22f));
  canvas.FillCircle(kFootSpot, 2.5f * kPixel, Color::kWhite.WithAlpha(0.35f));
  PaintCushions(canvas, cloth.color);
}

void PaintSight(Canvas& canvas, Vector2 centre) {
  constexpr Vector2 kAcross{0.13f, 0};
  constexpr Vector2 kUp{0, 0.17f};
  FillQuad(canvas, {centre - kAcross, centre + kUp, centre + kAcross, centre - kUp}, kIvory, kIvory, kIvory);
}

void PaintPocket(Canvas& canvas, const Pocket& pocket) {
  canvas.FillCircle(pocket.centre, pocket.radius + 4 * kPixel, Color::kBlack.WithAlpha(0.25f));
  canvas.FillCircle(pocket.centre, pocket.radius, kHoleColor);
  canvas.StrokeCircle(pocket.centre, pocket.radius - 4 * kPixel, 5 * kPixel, Color::Rgb(0x111A26, 0.7f));
  canvas.StrokeCircle(pocket.centre, pocket.radius, 3 * kPixel, kBrass);
}

void PaintFittings(Canvas& canvas, const Material&) {
  constexpr float kSightSpacing = kBed.width / 8;
  const Vector2 rail = kCloth.Grown(kRailWidth * 0.46f).Max();
  for (const float side : {-1.0f, 1.0f}) {
    for (const float along : {-3.0f, -2.0f, -1.0f, 1.0f, 2.0f, 3.0f})
      PaintSight(canvas, {along * kSightSpacing, side * rail.y});
    for (const float along : {-1.0f, 0.0f, 1.0f}) PaintSight(canvas, {side * rail.x, along * kSightSpacing});
  }
  for (const Pocket& pocket : kPockets) PaintPocket(canvas, pocket);
}

Painting& AddPainting(SceneObject& parent, std::string name, int order, Painting::Paint paint) {
  auto& painting = parent.AddChild(std::move(name)).Add<Painting>(paint);
  painting.sortingOrder = order;
  return painting;
}

// The pictures are those of the top and the right rail; the opposite ones are turned round.
SpriteRenderer& AddRail(SceneObject& parent, Vector2 centre, Vector2 size, const char* art) {
  SceneObject& rail = AddPart(parent, "Rail", centre, kSceneryLayer);
  if (centre.x + centre.y < 0) rail.transform().SetLocalEulerAngles({0, 0, 180});
  auto& sprite = rail.Add<SpriteRenderer>();
  sprite.size = size;
  sprite.material = Material::Create(Color::kWhite, Sprites::Find(art));
  sprite.sortingOrder = kRailOrder;
  return sprite;
}

void AddRails(SceneObject& parent, GameManager& game) {
  const Vector2 middle = kCloth.Grown(kRailWidth / 2).Max();
  // The short rails come first and run on a little under the long ones.
  for (const float side : {-1.0f, 1.0f}) {
    game.tableVerticalFrameMats.Fill().emplace_back(
        AddRail(parent, {side * middle.x, 0}, {kRailWidth, kCloth.height + 4 * kPixel}, "rail_walnut_v"));
  }
  for (const float side : {-1.0f, 1.0f}) {
    game.tableHorizentalFrameMats.Fill().emplace_back(
        AddRail(parent, {0, side * middle.y}, {kOutline.width, kRailWidth}, "rail_walnut_h"));
  }
}

}  // namespace

void BuildTableLook(SceneObject& table, GameManager& game) {
  SceneObject& look = AddPart(table, "Look", {}, kSceneryLayer);
  Painting& room = AddPainting(look, "Room", kBackdropOrder, PaintRoom);
  room.material->mainTexture = Sprites::Find("night");
  room.object().layer = kMainViewLayer;
  AddPainting(look, "Tray", kTrayOrder, PaintTray);

  Painting& cloth = AddPainting(look, "Cloth", kClothOrder, PaintCloth);
  cloth.material = Material::Create(kDefaultCloth, Sprites::Find("cloth"));
  game.tableMat = cloth;
  AddRails(look, game);
  AddPainting(look, "Fittings", kFittingsOrder, PaintFittings);
}

}  // namespace lumen
