// What a rolling ball's lit picture costs: a break shades up to 16 of them a frame.

#include <benchmark/benchmark.h>

#include "platform/core/assets.h"
#include "platform/render/sphere_shading.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

// At the size of a ball on a 1280 by 720 table, turning a little each time.
void ShadeARollingBall(benchmark::State& state) {
  const auto size = static_cast<int>(state.range(0));
  const std::shared_ptr<Texture> skin = Texture::FromPngFile(Assets::Path("art/ball_skin_9.png").string(), 1);
  Image picture(size, size);
  const Quaternion step = Quaternion::Euler({3, 7, 1});
  Quaternion rotation;
  for (auto _ : state) {
    rotation = (step * rotation).Normalized();
    ShadeSphere(picture, skin.get(), rotation);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
}
BENCHMARK(ShadeARollingBall)->ArgName("pixels")->Arg(42)->Arg(122)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen
