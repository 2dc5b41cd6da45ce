#include "target.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

namespace lumen::fuzz {

std::vector<std::string> SeedsOf(const std::vector<Reader>& readers) {
  std::vector<std::string> seeds;
  for (const Reader& reader : readers) {
    // An example that is refused would leave most of its reader untried.
    reader.read(reader.example);
    seeds.push_back(static_cast<char>(seeds.size()) + reader.example);
  }
  return seeds;
}

void FeedOneOf(const std::vector<Reader>& readers, std::string_view input) {
  if (input.empty()) return;
  try {
    readers[static_cast<std::uint8_t>(input.front()) % readers.size()].read(input.substr(1));
  } catch (const std::exception&) {
    // A refusal, which the game's callers expect.
  }
}

}  // namespace lumen::fuzz

// The last argument is the corpus folder, or one input to repeat.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  using namespace lumen;
  Log::SetEnabled(false);
  Log::SetTerminalLevel(LogLevel::exception);
  Log::Subscribe([](LogLevel level, const std::string& line) {
    if (level != LogLevel::exception) return;
    fmt::print(stderr, "{}\n", line);
    std::abort();
  });
  int number = 0;
  for (const std::string& seed : fuzz::Seeds())
    std::ofstream(fmt::format("{}/seed-{}", (*arguments)[*count - 1], ++number), std::ios::binary) << seed;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size) {
  lumen::fuzz::Feed({bytes, size});
  return 0;
}
