// Frames drawn from the widgets' kept triangles, and repainted only where they changed, against frames drawn
// whole and afresh.

#include <gmock/gmock.h>

#include <array>
#include <functional>

#include "platform/render/damage.h"
#include "platform/render/particles.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"
#include "platform/widgets/box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/tween.h"
#include "toolkit_test.h"

namespace lumen::test {
namespace {

bool SameList(const DrawList& a, const DrawList& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
      a.batches.size() != b.batches.size())
    return false;
  if (std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawList::Vertex)) != 0)
    return false;
  for (std::size_t i = 0; i < a.batches.size(); ++i) {
    const DrawList::Batch& x = a.batches[i];
    const DrawList::Batch& y = b.batches[i];
    if (x.texture != y.texture || x.level != y.level || !(x.clip == y.clip) ||
        x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
      return false;
  }
  return true;
}

int DifferingPixels(const Image& a, const Image& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.Pixels().size(); ++i) differing += a.Pixels()[i] == b.Pixels()[i] ? 0 : 1;
  return differing;
}

long long Area(const std::vector<DrawList::Clip>& areas) {
  long long area = 0;
  for (const DrawList::Clip& clip : areas)
    area += static_cast<long long>(clip.right - clip.left) * (clip.bottom - clip.top);
  return area;
}

// A card screen: a backdrop, panels with shadows and borders, texts, a picture and a clipping list.
class KeptDrawing : public ToolkitTest {
 protected:
  KeptDrawing() {
    Box& backdrop = Put<Box>(root, Fill());
    backdrop.style = {.top = Color::Parse("#1B2F4A").value(), .bottom = Color::Parse("#080F1C").value()};
    for (int i = 0; i < 6; ++i) {
      Box& card = Put<Box>(root, TopLeft(40 + 200 * i, 80, 180, 240));
      card.style = {.top = Color::Parse("#22385A").value(),
                    .bottom = Color::Parse("#1B2F4A").value(),
                    .radius = 16,
                    .borderWidth = 2,
                    .border = Color::Parse("#9DB0CC").value(),
                    .shadow = Color{0, 0, 0, 0.5f},
                    .shadowBlur = 12,
                    .shadowOffset = {0, -4}};
      cards.push_back(&card);
      Label& title = Put<Label>(card.object(), Center(160, 40));
      title.SetText(i % 2 ? "خرید" : "Buy 250");
      labels.push_back(&title);
    }
    picture = &Put<Picture>(root, TopLeft(40, 400, 128, 128));
    picture->texture = Texture::Create(16, 16, Color{0.2f, 0.6f, 0.3f, 1});
    countdown = &Put<Label>(root, TopRight(40, 400, 200, 40));
    countdown->SetText("5d : 21h");
  }

  const DrawList& Draw() {
    Canvas& canvas = canvases[drawing];
    Screen::Draw(canvas);
    drawing = 1 - drawing;
    return canvas.List();
  }

  using Changes = std::vector<std::pair<const char*, std::function<void()>>>;

  // Makes each change in turn and paints only its damage over the picture kept from the frames before, which
  // must then hold the whole frame's pixels. `expect` checks each change's damage first.
  void PaintOnlyDamage(const Changes& changes,
                       const std::function<void(const char*, const std::vector<DrawList::Clip>&)>& expect) {
    Image kept = Rasterize(Draw());
    const DrawList* last = &canvases[1 - drawing].List();
    for (const auto& [name, change] : changes) {
      change();
      const DrawList& now = Draw();
      const std::vector<DrawList::Clip> damage = Damage(*last, now);
      expect(name, damage);
      Rasterize(now, kept, damage);
      EXPECT_EQ(DifferingPixels(kept, Rasterize(now)), 0) << name;
      last = &now;
    }
  }

  std::array<Canvas, 2> canvases{Canvas(1280, 720), Canvas(1280, 720)};
  int drawing = 0;
  std::vector<Box*> cards;
  std::vector<Label*> labels;
  Picture* picture = nullptr;
  Label* countdown = nullptr;
};

TEST_F(KeptDrawing, AnUnchangedFrameCopiesTheLastExactlyAndNeedsNoPainting) {
  const DrawList& first = Draw();
  const DrawList& second = Draw();
  EXPECT_TRUE(SameList(first, second));
  // The first frame put new glyphs into the font's pages, which counts as a change of their pictures.
  EXPECT_THAT(Damage(first, second), testing::Not(testing::IsEmpty()));
  EXPECT_THAT(Damage(second, Draw()), testing::IsEmpty());
}

TEST_F(KeptDrawing, SmallChangesRepaintOnlyThemselvesAndGiveTheWholeFramesPixels) {
  const Changes changes = {
      {"a countdown ticks", [&] { countdown->SetText("5d : 20h"); }},
      {"a card pulses",
       [&] {
         cards[1]->color = Color{1, 0.9f, 0.6f, 1};
       }},
      {"a card moves",
       [&] {
         cards[2]->SetPosition(cards[2]->Position() + Vector2{3.5f, -1.25f});
       }},
      {"a text fades", [&] { labels[3]->SetAlpha(0.5f); }},
      {"a card goes", [&] { cards[4]->object().SetActive(false); }},
      {"a card comes back", [&] { cards[4]->object().SetActive(true); }},
      {"a picture's pixels change",
       [&] {
         picture->texture->SetPixel(3, 3, Color{1, 0, 0, 1});
       }},
      {"a card goes while the outer two move",
       [&] {
         cards[0]->SetPosition(cards[0]->Position() + Vector2{0.5f, 0});
         cards[5]->SetPosition(cards[5]->Position() + Vector2{0.5f, 0});
         cards[2]->object().SetActive(false);
       }},
      {"a card comes back while two others go",
       [&] {
         cards[2]->object().SetActive(true);
         cards[3]->object().SetActive(false);
         cards[5]->object().SetActive(false);
       }},
      {"two far apart change",
       [&] {
         countdown->SetText("5d : 19h");
         labels[0]->SetText("Buy 300");
       }},
  };
  PaintOnlyDamage(changes, [](const char* name, const std::vector<DrawList::Clip>& damage) {
    EXPECT_THAT(damage, testing::Not(testing::IsEmpty())) << name;
    EXPECT_LT(Area(damage), 1280 * 720 / 4) << name;
  });
}

// An outline that pulses around a card changes only along its sides, which are all that is painted again: the
// middle of the card keeps its pixels.
TEST_F(KeptDrawing, AnOutlineThatPulsesRepaintsOnlyItsSides) {
  Box& outline = Put<Box>(cards[1]->object(), Fill());
  outline.style = {.top = Color{0, 0, 0, 0},
                   .bottom = Color{0, 0, 0, 0},
                   .radius = 18,
                   .borderWidth = 3,
                   .border = Color::Parse("#E8C15A").value()};
  const Changes changes = {
      {"it fades", [&] { outline.SetAlpha(0.6f); }},
      {"it swells",
       [&] {
         outline.object().transform().SetLocalScale({1.04f, 1.03f, 1});
       }},
      {"it shrinks as it brightens",
       [&] {
         outline.object().transform().SetLocalScale({0.98f, 0.99f, 1});
         outline.SetAlpha(1);
       }},
  };
  Draw();
  PaintOnlyDamage(changes, [](const char* name, const std::vector<DrawList::Clip>& damage) {
    EXPECT_EQ(damage.size(), 4u) << name;
    EXPECT_LT(Area(damage), 180 * 240 / 2) << name;
  });
}

// A frame is drawn over the one that its lists held two frames ago, and takes up what is still the same
// there.
TEST_F(KeptDrawing, AFrameDrawnOverAnOlderOneIsTheFrameDrawnInAnEmptyCanvas) {
  const Changes changes = {
      {"nothing", [] {}},
      {"an early text grows, which moves all after it", [&] { labels[0]->SetText("Buy 250 000"); }},
      {"a card pulses",
       [&] {
         cards[1]->color = Color{1, 0.9f, 0.6f, 1};
       }},
      {"it pulses back",
       [&] {
         cards[1]->color = Color{1, 1, 1, 1};
       }},
      {"a card goes", [&] { cards[2]->object().SetActive(false); }},
      {"the text shrinks", [&] { labels[0]->SetText("Buy"); }},
      {"the card comes back", [&] { cards[2]->object().SetActive(true); }},
      {"a picture's pixels change",
       [&] {
         picture->texture->SetPixel(3, 3, Color{1, 0, 0, 1});
       }},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, change] : changes) {
      change();
      // Twice, so that each of the two canvases draws over a frame of its own.
      for (int frame = 0; frame < 2; ++frame) {
        const DrawList& kept = Draw();
        Canvas empty(1280, 720);
        Screen::Draw(empty);
        EXPECT_TRUE(SameList(kept, empty.List())) << name << ", frame " << frame;
        EXPECT_EQ(DifferingPixels(Rasterize(kept), Rasterize(empty.List())), 0) << name;
      }
    }
  }
}

// Lights that drift, an outline that pulses and a countdown's bar that creeps change calmly, which a window
// may show a frame late; any other change beside them, or one that moves or jumps them, is not calm. Either
// way the damage gives the whole frame's pixels. A shape that changed otherwise is not calm in the frame that
// the next is compared with either, so each change that is not calm is left a frame to settle.
TEST_F(KeptDrawing, OnlySlowDecorationsThatStayInPlaceChangeCalmly) {
  Particles& lights = CalmLights(root, 6);
  Widget& sky = *lights.object().Get<Widget>();
  Box& outline = CalmOutline(*cards[1]);
  Box& track = Put<Box>(root, TopLeft(40, 560, 400, 12));
  ProgressBar& countdown = track.object().Add<ProgressBar>();
  Box& fill = Put<Box>(track.object(), Fill());
  fill.style = {.top = Color{0.1f, 0.7f, 0.4f, 1}, .bottom = Color{0.1f, 0.6f, 0.35f, 1}};
  countdown.fill = fill;
  countdown.calm = true;
  countdown.SetValue(1);
  RunFor(1);
  ASSERT_GT(lights.Count(), 2);

  struct Case {
    const char* name;
    std::function<void()> change;
    bool calm;
  };
  const Case cases[] = {
      {"the lights drift, the outline pulses and the countdown creeps", [] {}, true},
      {"a card beside them goes", [&] { cards[4]->object().SetActive(false); }, false},
      {"again only they change", [] {}, true},
      {"the outline glides",
       [&] {
         outline.SetPosition(outline.Position() + Vector2{0.5f, 0});
       },
       false},
      {"the outline is tinted",
       [&] {
         outline.color = Color{1, 0.5f, 0.5f, outline.Alpha()};
       },
       false},
      {"the countdown starts again", [&] { countdown.SetValue(1); }, false},
      {"it creeps on", [] {}, true},
      {"the lights are carried along",
       [&] {
         sky.SetPosition(sky.Position() + Vector2{0.5f, 0});
       },
       false},
      // What went was all calm, so its going may be shown a frame late too.
      {"the outline goes", [&] { outline.object().SetActive(false); }, true},
      {"the lights are blown away",
       [&] {
         lights.gravity = {0, 6000};
       },
       false},
  };
  Draw();
  Image kept = Rasterize(Draw());
  const DrawList* last = &canvases[1 - drawing].List();
  const auto frame = [&](const std::function<void()>& change) {
    // A fifth of a pixel.
    countdown.SetValue(countdown.Value() - 0.0005f);
    change();
    RunFrames();
    const DrawList& now = Draw();
    const lumen::Changes changes = ChangesBetween(*last, now);
    Rasterize(now, kept, changes.areas);
    last = &now;
    return changes;
  };
  for (const Case& test : cases) {
    const lumen::Changes changes = frame(test.change);
    EXPECT_EQ(changes.calm, test.calm) << test.name;
    EXPECT_THAT(changes.areas, testing::Not(testing::IsEmpty())) << test.name;
    EXPECT_EQ(DifferingPixels(kept, Rasterize(*last)), 0) << test.name;
    if (!test.calm) frame([] {});
  }
}

// What changes under an opaque popup, such as a page's spinner under the terms, does not show: nothing is
// painted for it. Where the popup lets it through (a shade, the popup's rounded corners, its translucent
// twin) or covers only part of it, what shows is painted.
TEST_F(KeptDrawing, ChangesHiddenUnderAnOpaqueShapeAreNotPainted) {
  Box& spinner = Put<Box>(root, Center(0, -40, 64, 64));
  spinner.style = {.top = Color{0.9f, 0.6f, 0.2f, 1}, .bottom = Color{0.9f, 0.6f, 0.2f, 1}, .radius = 32};
  Box& shade = Put<Box>(root, Fill());
  shade.style = {.top = Color{0, 0, 0, 0.5f}, .bottom = Color{0, 0, 0, 0.5f}};
  Box& popup = Put<Box>(root, Center(560, 300));
  popup.style = {.top = Color::Parse("#22385A").value(),
                 .bottom = Color::Parse("#1B2F4A").value(),
                 .radius = 24,
                 .borderWidth = 2,
                 .border = Color::Parse("#9DB0CC").value(),
                 .shadow = Color{0, 0, 0, 0.6f},
                 .shadowBlur = 16};
  const auto turn = [&](float by) {
    spinner.SetPosition(spinner.Position() + Vector2{by, 0});
    spinner.color = Color{1, 1 - by / 100, 1, 1};
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool painted;
  };
  const Case cases[] = {
      {"the spinner turns under the popup", [&] { turn(0.5f); }, false},
      {"it turns again", [&] { turn(-0.5f); }, false},
      {"the popup is tinted a little translucent", [&] { popup.SetAlpha(0.95f); }, true},
      {"the spinner turns under it", [&] { turn(0.5f); }, true},
      {"the popup is opaque again", [&] { popup.SetAlpha(1); }, true},
      {"the spinner goes to the popup's edge and turns there",
       [&] {
         spinner.SetPosition({0, 150});
       },
       true},
      {"it turns across the edge", [&] { turn(0.5f); }, true},
      {"the spinner goes deep inside",
       [&] {
         spinner.SetPosition({0, 0});
       },
       true},
      {"it turns there", [&] { turn(-0.5f); }, false},
      {"the popup goes", [&] { popup.object().SetActive(false); }, true},
      {"the spinner turns under the shade", [&] { turn(0.5f); }, true},
  };
  // The first frame puts the cards' glyphs into the font's pages, which the second counts as a change.
  Draw();
  Image kept = Rasterize(Draw());
  const DrawList* last = &canvases[1 - drawing].List();
  for (const Case& test : cases) {
    test.change();
    const DrawList& now = Draw();
    const std::vector<DrawList::Clip> damage = Damage(*last, now);
    EXPECT_EQ(!damage.empty(), test.painted) << test.name;
    Rasterize(now, kept, damage);
    EXPECT_EQ(DifferingPixels(kept, Rasterize(now)), 0) << test.name;
    last = &now;
  }
}

TEST_F(KeptDrawing, AFrameOfAnotherSizeIsPaintedWhole) {
  const DrawList& first = Draw();
  Screen::SetSize(1000, 600);
  const DrawList& second = Draw();
  EXPECT_THAT(Damage(first, second), testing::ElementsAre(DrawList::Clip{0, 0, 1000, 600}));
}

}  // namespace
}  // namespace lumen::test
