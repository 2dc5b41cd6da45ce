#include <benchmark/benchmark.h>

#include "platform/render/screen.h"
#include "platform/scene/frame_loop.h"
#include "scenes/theme.h"

namespace lumen {
namespace {

constexpr int kCards = 100;  // of five widgets each

// One frame of 500 widgets, all on the screen, up to the triangles that a rasteriser would be given.
void FrameOf500Widgets(benchmark::State& state) {
  Screen::SetSize(1280, 720);
  const theme::ListParts list = theme::List(theme::Root("Root"), "Cards", Fill(), Grid::Arrangement::wrapped);
  for (int i = 0; i < kCards; ++i) {
    Sprite& card = theme::ListRow(list, "Card", Center(120, 62));
    theme::Icon(card, "Icon", TopLeft(4, 4, 24, 24), "coin");
    theme::Value(card, "Amount", TopRight(4, 4, 84, 24), theme::kSmall, std::to_string(i * 250));
    theme::TextButton(card, "Buy", AcrossBottom(4, 28, 4), {.en = "Buy", .fa = "خرید"});
  }
  Canvas canvas(Screen::Width(), Screen::Height());
  for (auto _ : state) {
    FrameLoop::RunFrame(1.0 / 60);
    Screen::Draw(canvas);
  }
  state.counters["triangles"] = static_cast<double>(canvas.List().indices.size() / 3);
  FrameLoop::Reset();
}
BENCHMARK(FrameOf500Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumen
