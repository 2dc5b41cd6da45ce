#pragma once

#include <string_view>

#include "platform/core/json_fwd.h"

// The JSON forms of a body's state. Numbers pass through 32-bit floats, so a round trip loses precision.
namespace lumen::Keelson::Physics2D {

class Body;
struct Sweep;
struct Transform;

Json ToJson(const Transform& transform);
Json ToJson(const Sweep& sweep);
Json ToJson(const Body& body);

// These need every key: otherwise they throw JsonError and change nothing. A body's raw fields are written as
// they are, without regard for its contacts or proxies.
void FromJson(std::string_view text, Transform& transform);
void FromJson(std::string_view text, Sweep& sweep);
void FromJson(std::string_view text, Body& body);

}  // namespace lumen::Keelson::Physics2D
