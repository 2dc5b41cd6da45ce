#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/image.h"

namespace lumen {

class Texture;

// The general helpers that the game uses every day. The rest of `Utils` is by topic: routines.h, threads.h,
// files.h, serialization.h, scene_loading.h, word_lists.h, animator_play.h and json_converters.h.
namespace Velora::Utils {

// The short form of an amount: 999, 1.5K, 12.34568M.
std::string SimpleNumber(std::int64_t value);
// 1 234 567.
std::string SeprateNumbers(std::int64_t value);
// Keeps the leading digit and `round` more, halves to even. A minus sign counts as a digit.
std::int64_t Simplify(std::int64_t value, int round);
int Simplify(int value, int round);
// Rounds each axis to `round` decimals, halves to even: in a copy, or in place.
Vector3 Round(const Vector3& vector, int round);
void Round(Vector3* vector, int round);
// The zero vector stays zero.
Vector3 ClampMagnitude(const Vector3& v, float max, float min);

std::int64_t SecondToTicks(int seconds);
// Unix seconds in the device's local time.
std::tm StampToDateTime(double seconds);

// 0 to `num` - 1 in a random order.
std::vector<int> RandomList(int num);
// Up to `max` characters of `str`, drawn without repetition.
std::string RandomList(std::string_view str, int max);
// Up to six digits, each followed by a different letter. Not for secrets.
std::string CreateId();

std::string Base64Code(std::string_view text);
// Throws for text that is not Base64.
std::string Base64Decode(std::string_view text);
// Replaces whatever is not well-formed UTF-8 with the replacement character.
std::string ToUTF8(std::string_view text);

// The direction of two opposing buttons; the one pressed later wins. `tempSign` remembers the first.
int InputProcess(bool positive, bool negative, int& tempSign);

// Runs `onDone` once on a new thread and logs what it throws. Letting go of the thread waits for it, so it
// must work on its own copy of the data and never touch the scene.
[[nodiscard]] std::jthread RunInNewThread(std::function<void()> onDone);

// Decodes a PNG or JPEG picture. Other bytes, and a picture with a side longer than `longestSide`, give a
// blank 1 x 1 texture, never null.
std::shared_ptr<Texture> LoadImage(std::string_view bytes, int longestSide = Image::kLongestSide);

bool IsConnected();
// Empty without a working Ethernet interface.
std::string GetMacAddress();
// The nearest free point of the scene's `NavigationPlane`; for a point far off it, its nearest corner.
Vector3 FindClosestPointOnNavMesh(const Vector3& point);

}  // namespace Velora::Utils

namespace Utils = Velora::Utils;

}  // namespace lumen
