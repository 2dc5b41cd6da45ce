/*
 * Records shapes, textures and text on a Canvas, rasterizes its list in software and checks the
 * resulting pixels by area or by single points. The fixture's helpers rasterize the whole list
 * again at each call, so drawings pile up until Reset and a texture changed after drawing still
 * shows its change. The remaining tests cover what the canvas draws from: fonts, PNG coding,
 * textures with their shrunken levels, and sprites.
 */
#include "platform/render/canvas.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/assets.h"
#include "platform/render/font.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sprites.h"
#include "platform/render/texture.h"
#include "support/log_watch.h"

namespace lumen {
namespace {

constexpr int kSide = 100;
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

class CanvasTest : public ::testing::Test {
 protected:
  // Canvas heights grow upwards while picture rows run downwards, so y = 0 is read from row 99.
  Pixel At(int x, int y) const { return Rasterize(canvas.List()).At(x, kSide - 1 - y); }

  // How many pixels' worth of red were painted.
  double RedArea() const {
    double area = 0;
    // The picture is named in the loop's own initializer so that it outlives the walk over its
    // pixels.
    for (const Image picture = Rasterize(canvas.List()); const Pixel& pixel : picture.Pixels())
      area += pixel.r / 255.0;
    return area;
  }

  test::LogWatch log;
  Canvas canvas{kSide, kSide};
};

// The expected areas follow from geometry. The box is 80 * 40 less the (4 - pi) * 10^2 its round
// corners cut off; the line is sqrt(60^2 + 80^2) = 100 long and 4 wide; the turned rectangle is 20
// * 10, scaled twofold both ways to 800.
TEST_F(CanvasTest, SmoothShapesCoverTheirTrueArea) {
  const Color half{1, 0, 0, 0.5f};  // translucent, so that a pixel painted twice shows
  const struct {
    const char* name;
    std::function<void()> draw;
    double area;
  } shapes[] = {
      {"disc",
       [&] {
         canvas.FillCircle({50.3f, 49.6f}, 30, half);
       },
       kPi * 900},
      {"ring",
       [&] {
         canvas.StrokeCircle({50, 50}, 30, 3, half);
       },
       2 * kPi * 30 * 3},
      {"box",
       [&] {
         canvas.DrawBox({10.4f, 10, 80, 40}, {half, half, 10});
       },
       3200 - (4 - kPi) * 100},
      {"line",
       [&] {
         canvas.DrawLine({10, 10}, {70, 90}, 4, half);
       },
       400},
      {"hairline",
       [&] {
         canvas.DrawLine({10, 10}, {70, 90}, 0.5f, half);
       },
       50},
      {"turned",
       [&] {
         canvas.SetTransform(Affine::Translation({50, 50}) * Affine::Rotation(20) * Affine::Scaling(2, 2));
         canvas.FillRect({-10, -5, 20, 10}, half);
       },
       800},
  };
  for (const auto& shape : shapes) {
    canvas.Reset(kSide, kSide);
    shape.draw();
    // A pixel painted once at half opacity counts as 0.5, hence the doubling. Painted twice it
    // would count as 0.75 and push the area over the 2% allowed.
    EXPECT_NEAR(RedArea() * 2, shape.area, shape.area * 0.02) << shape.name;
  }
}

TEST_F(CanvasTest, ABoxHasItsGradientBorderAndShadow) {
  // The box spans heights 30 to 90, with red at the top. Its shadow lies 10 lower, so the shadow's
  // edge is at 20, where the blur is about half strength; at 12 the blur of 6 has run out.
  canvas.DrawBox({20, 30, 60, 60}, {.top = Color::kRed,
                                    .bottom = Color::kBlue,
                                    .radius = 8,
                                    .borderWidth = 3,
                                    .border = Color::kGreen,
                                    .shadow = Color::kWhite,
                                    .shadowBlur = 6,
                                    .shadowOffset = {0, -10}});
  EXPECT_GT(At(50, 84).r, 220);
  EXPECT_GT(At(50, 35).b, 220);
  EXPECT_EQ(At(21, 60), (Pixel{0, 255, 0, 255}));
  EXPECT_NEAR(At(50, 20).g, 140, 25);
  EXPECT_EQ(At(50, 12), kBlack);
}

TEST_F(CanvasTest, ClipsNestAndFollowTheTransform) {
  canvas.SetTransform(Affine::Scaling(2, 2));
  canvas.PushClip({5, 5, 20, 20});
  // In pixels the first clip spans 10 to 50 both ways and the second 30 to 130 by 0 to 20. What
  // they share is 30 to 50 by 10 to 20, or 20 * 10 pixels.
  canvas.PushClip({15, 0, 50, 10});
  canvas.FillRect({0, 0, 50, 50}, Color::kRed);
  EXPECT_EQ(RedArea(), 20 * 10);
  EXPECT_EQ(At(30, 10), kRed);
  canvas.PopClip();
  canvas.FillRect({0, 0, 50, 50}, Color::kRed);
  // With the inner clip gone the outer one still holds, which leaves 40 * 40.
  EXPECT_EQ(RedArea(), 40 * 40);
}

TEST_F(CanvasTest, TexturesStandUprightAndKeepTheirBordersWhenStretched) {
  const auto texture = Texture::Create(12, 12, Color::kBlue);
  // A red square of 4 x 4 in the lower left corner shows any flip, and it fits within the border
  // of 5.
  for (int i = 0; i < 16; ++i) texture->SetPixel(i % 4, i / 4, Color::kRed);
  canvas.DrawSliced(texture, {0, 0, 100, 100}, {5, 5, 5, 5});
  // Borders are not stretched, so the square still covers 4 * 4 pixels.
  EXPECT_EQ(RedArea(), 16);
  EXPECT_EQ(At(0, 0), kRed);

  // The negative width mirrors the texture. A texel is 8 pixels wide, so x = 80 lies 16 from the
  // right edge and shows texel 1 in row 2, while x = 20 falls on blue.
  canvas.DrawTexture(texture, {0, 0, 96, 96}, Color::kWhite, {1, 0, -1, 1});
  EXPECT_EQ(At(80, 20), kRed);
  texture->SetPixel(1, 2, Color::kBlue);
  EXPECT_NE(At(84, 20), kRed) << "a change must reach what is drawn";
  EXPECT_EQ(At(20, 20), kBlue);
}

TEST_F(CanvasTest, AShrunkTextureAveragesItsPixels) {
  const auto stripes = Texture::Create(64, 64, Color::kBlack);
  // One column in four is red, so a fair average is 255 / 4, about 64; picking single texels would
  // give 0 or 255.
  for (int i = 0; i < 64 * 64; i += 4) stripes->SetPixel(i % 64, i / 64, Color::kRed);
  canvas.DrawTexture(stripes, {0, 0, 8, 8});
  EXPECT_NEAR(At(4, 4).r, 64, 2);
}

TEST_F(CanvasTest, LightAddsAndOpacityThins) {
  canvas.FillRect({0, 0, 10, 10}, Color::kBlue);
  canvas.SetAdditive(true);
  canvas.SetOpacity(0.2f);
  canvas.FillRect({0, 0, 10, 10}, Color::kRed);
  // Red adds 0.2 * 255 = 51 and leaves the blue beneath at full strength.
  EXPECT_EQ(At(5, 5), (Pixel{51, 0, 255, 255}));
}

TEST_F(CanvasTest, UndefinedAndCollapsedShapesDrawNothing) {
  const float undefined = std::numeric_limits<float>::quiet_NaN();
  canvas.DrawLine({undefined, 0}, {50, 50}, 2, Color::kRed);
  canvas.DrawLine({50, 50}, {50, 50}, 2, Color::kRed);
  canvas.FillCircle({undefined, 50}, 10, Color::kRed);
  // Scaling by zero collapses whatever follows, the box's shadow and the text included.
  canvas.SetTransform(Affine::Translation({50, 50}) * Affine::Scaling(0, 0));
  canvas.DrawBox({0, 0, 10, 10}, {.shadow = Color::kRed});
  canvas.DrawText(Font::Get(FontWeight::bold), U"Pool", {}, 20, Color::kRed);
  EXPECT_EQ(RedArea(), 0);
}

TEST_F(CanvasTest, TextFillsTheWidthThatWasMeasuredAtAnyScale) {
  const Font& font = Font::Get(FontWeight::bold);
  for (const std::u32string_view text : {U"AVAV", U"\uFE8F\uFEAE\uFB58\uFEB3"}) {
    for (const float scale : {0.7f, 1.0f, 1.6f}) {
      canvas.Reset(kSide, kSide);
      canvas.SetTransform(Affine::Scaling(scale, scale));
      const float width = canvas.DrawText(font, text, {0, 20}, 18, Color::kRed);
      // The returned width is in the caller's units, before the transform, so it must not vary
      // with the scale.
      EXPECT_EQ(width, font.Measure(text, 18));

      const Image picture = Rasterize(canvas.List());
      int inkEnd = 0;
      for (int i = 0; i < kSide * kSide; ++i) {
        // The remainder gives the column, so inkEnd becomes one past the rightmost clearly red
        // column.
        if (picture.Pixels()[i].r > 64) inkEnd = std::max(inkEnd, i % kSide + 1);
      }
      EXPECT_NEAR(inkEnd, width * scale, 3);
    }
  }
}

TEST(Font, CoversPersianAndItsPresentationForms) {
  for (const FontWeight weight : {FontWeight::regular, FontWeight::bold, FontWeight::black}) {
    const Font& font = Font::Get(weight);
    for (const char32_t code : std::u32string_view(U"Aé€•…×★پچژگکی۰۹؟،\uFB56\uFB8E\uFBFF\uFE81\uFEFC")) {
      EXPECT_TRUE(font.HasGlyph(code)) << static_cast<unsigned>(code);
    }
    EXPECT_FALSE(font.HasGlyph(U'漢'));
    // U+200C is the zero-width non-joiner, which Persian text uses to part letters; it must take
    // up no room.
    EXPECT_EQ(font.Advance(U'\u200C', 20), 0);
  }
}

TEST(Image, SurvivesPngAndRefusesOtherBytes) {
  Image image(3, 2, {10, 20, 30, 40});
  image.At(2, 0) = kRed;
  const std::string png = image.EncodePng();
  EXPECT_EQ(Image::Decode(png), image);
  for (const std::string& bytes :
       {std::string(), png.substr(0, 40), std::string("<svg width='1' height='1'></svg>")}) {
    EXPECT_FALSE(Image::Decode(bytes));
  }
}

// What the background decoder hands over is what decoding in place gives, down to the drawn levels.
TEST(Texture, DecodedAheadIsDecodedInPlace) {
  for (const std::string name : {"ball_shadow", "night", "menu_eight"}) {
    const std::string path = Assets::Path("art/" + name + ".png");
    const auto inPlace = Texture::FromPngFile(path, 2);
    const auto ahead = Texture::FromPngFile(path, 2);
    ahead->DecodeAhead();
    // Asking a second time must not change the result.
    ahead->DecodeAhead();
    ASSERT_TRUE(inPlace && ahead) << name;
    EXPECT_EQ(ahead->Level(1), inPlace->Level(1)) << name;
    EXPECT_EQ(ahead->Level(0), inPlace->Level(0)) << name;
    EXPECT_EQ(ahead->GetImage(), inPlace->GetImage()) << name;
  }

  const std::string path = Assets::Path("art/night.png");
  auto dropped = Texture::FromPngFile(path, 2);
  dropped->DecodeAhead();
  // The texture goes away while its decoding may still be under way; getting through this is the
  // whole check.
  dropped.reset();
  const auto replaced = Texture::FromPngFile(path, 2);
  replaced->DecodeAhead();
  // The picture set by hand must win over the one decoded from the file.
  replaced->SetImage(Image(2, 2, kRed));
  EXPECT_EQ(replaced->Level(0), Image(2, 2, kRed));
}

// A change within an area, as a font page gets with each glyph, gives the drawn levels of a whole new
// picture.
TEST(Texture, AChangedAreaIsDrawnAsTheWholeChangedPicture) {
  const auto edited = Texture::Create(17, 12, Color{1, 1, 1, 0});
  const auto paint = [&](int left, int top, int width, int height, std::uint8_t seed) {
    // The area is passed on uncut, while the loops keep to the picture: the last call asks for 9 x
    // 9 at (12, 9) and writes 5 x 3 pixels.
    Image& image = edited->EditArea(left, top, width, height);
    for (int y = std::max(top, 0); y < std::min(top + height, image.Height()); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + width, image.Width()); ++x) {
        image.At(x, y) = {static_cast<std::uint8_t>(seed * x), 200, static_cast<std::uint8_t>(seed + y),
                          static_cast<std::uint8_t>(seed * (x + y))};
      }
    }
  };
  const auto expectWhole = [&](const std::string& step) {
    // A texture built anew from the same picture has no earlier levels, so it serves as the
    // reference for the edited one.
    const auto whole = Texture::FromImage(edited->GetImage());
    EXPECT_EQ(edited->Level(0), whole->Level(0)) << step;
    EXPECT_EQ(edited->Level(2), whole->Level(2)) << step;
  };

  paint(1, 1, 5, 4, 7);  // before anything was drawn
  expectWhole("first");
  const unsigned revision = edited->Revision();
  paint(6, 2, 3, 9, 11);
  EXPECT_GT(edited->Revision(), revision);
  expectWhole("second");
  paint(0, 8, 4, 3, 13);   // two changes between drawings
  paint(12, 9, 9, 9, 17);  // running off the edges
  expectWhole("third and fourth");
}

TEST(Sprites, AreFoundByNameAtTwiceTheirSize) {
  test::LogWatch log;
  const auto shadow = Sprites::Find("ball_shadow");
  ASSERT_TRUE(shadow);
  // The file holds two pixels for each unit of natural size, hence 64 against 128.
  EXPECT_EQ(shadow->NaturalSize(), (Vector2{64, 64}));
  EXPECT_EQ(shadow->GetImage().Width(), 128);
  EXPECT_FALSE(Sprites::Find(""));

  log.Expect("../art/ball_shadow");
  // A name with a path in it is refused, although the plain name was found above.
  EXPECT_FALSE(Sprites::Find("../art/ball_shadow"));
}

}  // namespace
}  // namespace lumen
