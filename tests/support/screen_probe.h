#pragma once

// Looks at the screen from inside a phone, or from a test that has a scene in its own process.

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene_object.h"
#include "support/remote_call.h"
#include "support/target.h"

namespace lumen::test {

void to_json(Json& json, const Target& target);
void from_json(const Json& json, Target& target);

// How a finger gets to a target.
struct Reach {
  // Where a tap lands on it, in screen pixels.
  std::optional<Vector2> point;
  // Otherwise the two ends of a drag that would scroll it closer, if there is one, and what stands in the
  // way.
  std::vector<Vector2> scrollDrag;
  std::string obstacle;
};

void to_json(Json& json, const Reach& reach);
void from_json(const Json& json, Reach& reach);

// The shown objects that match, in scene order.
std::vector<SceneObject*> FindMatches(const Target& target);
Reach FindReach(const Target& target);

// The texts on screen from the bottom of the drawing order up, covered ones included, optionally only those
// in the target's first match. Wrapped lines are joined by spaces.
std::vector<std::string> VisibleTexts(const std::optional<Target>& within = std::nullopt);
// Whether one of them contains the text, which is shaped first if it is Persian.
bool IsTextVisible(const std::string& text);
// Whether an object of that name or path is shown; texts do not count.
bool IsNameShown(const std::string& path);

}  // namespace lumen::test
