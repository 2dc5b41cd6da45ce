/*
 * Gives the movement helpers and the comparers that fix an order independent of locale. Names are
 * compared byte by byte through Rank, and case decides only between names that are otherwise
 * equal.
 */
#include "fixedpoint/components/engine_utils.h"

#include <algorithm>

#include "platform/rooms/wire/records.h"
#include "platform/scene/component.h"

namespace lumen::Keelson::EngineUtils {
namespace {

bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// A byte's place in the order of names, without regard to case. Bytes beyond ASCII follow the letters.
int Rank(unsigned char c) {
  // The offsets keep the three groups apart: '_' ranks 0x5F, '0' ranks 0x130, and both 'A' and 'a'
  // rank 0x261.
  constexpr int kDigits = 0x100, kLetters = 0x200;
  if (IsUpper(c)) return kLetters + (c - 'A' + 'a');
  if ((c >= 'a' && c <= 'z') || c >= 0x80) return kLetters + c;
  return c >= '0' && c <= '9' ? kDigits + c : c;
}

}  // namespace

FP MoveTowards(FP current, FP target, FP maxDistanceDelta) {
  return KSVector2::MoveTowards({current, 0}, {target, 0}, maxDistanceDelta).x;
}

KSVector2 Project(KSVector2 vector, KSVector2 onNormal) {
  const FP squared = onNormal.LengthSquared();
  if (squared < KSMath::Epsilon) return KSVector2::zero;
  // Dividing by the squared length spares a square root: (3, 4) onto (2, 0) gives (2, 0) * 6 / 4,
  // which is (3, 0).
  return onNormal * KSVector2::Dot(vector, onNormal) / KSVector2(squared);
}

int CompareNames(std::string_view x, std::string_view y) {
  int byCase = 0;
  for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
    if (const int difference = Rank(x[i]) - Rank(y[i])) return difference;
    // Only the first difference in case is kept, and it counts only if nothing else differs:
    // "ball" comes before "Ball", but "Ball" before "balls".
    if (byCase == 0) byCase = IsUpper(x[i]) - IsUpper(y[i]);
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return byCase;
}

int bodyComparer(const Component& x, const Component& y) {
  return CompareNames(x.object().name, y.object().name);
}

int playerComparer(const rooms::Player& x, const rooms::Player& y) { return x.actorNumber - y.actorNumber; }

}  // namespace lumen::Keelson::EngineUtils
