// Plays the recorded runs of both engines and prints the raw state and the checksum texts after every step.
// compare-builds.sh builds it in several ways and expects the same output from all of them.

#include <cinttypes>
#include <clocale>
#include <cstdio>
#include <locale>
#include <string_view>

#include "fixedpoint/physics2d/sample_worlds.h"
#include "fixedpoint/physics3d/playground.h"

namespace {

using namespace lumen::Keelson::Physics2D;

// Takes the locale from the environment, for C and for C++, and answers whether it writes a decimal comma.
bool AdoptCommaLocale() {
  if (!std::setlocale(LC_ALL, "")) return false;
  std::locale::global(std::locale(""));
  return std::string_view(std::localeconv()->decimal_point) == ",";
}

void Print(const samples::Recording& recording) {
  int step = 0;
  recording.play([&](const World& world) {
    std::printf("%s, step %d:", recording.name, ++step);
    for (std::int64_t raw : samples::RawState(world)) std::printf(" %" PRId64, raw);
    for (const Body* body : world.BodyList) std::printf(" %s", body->Checkum().c_str());
    std::printf("\n");
  });
}

// The second half is played twice, with a rollback in between.
void PrintPlayground() {
  namespace engine = lumen::Keelson::Physics3D;
  engine::samples::Playground playground;
  const auto play = [&](const char* name) {
    for (int step = 1; step <= 60; ++step) {
      playground.Steps(1);
      std::printf("3D playground %s, step %d: %s\n", name, step, playground.RawState().c_str());
    }
  };
  play("before the snapshot");
  const engine::WorldSnapshot snapshot(playground.world);
  play("after it");
  snapshot.Restore(playground.world);
  play("after the rollback");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string_view(argv[1]) != "--comma-locale" || !AdoptCommaLocale())) {
    std::fprintf(stderr, "Usage: replay [--comma-locale], the latter in a locale with a decimal comma\n");
    return 2;
  }
  for (const samples::Recording& recording : samples::kRecordings) Print(recording);
  PrintPlayground();
}
