#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/math/vector.h"
#include "servicelib/pairs.h"

namespace lumen {

class Texture;

// The writer of request bodies, and a few small readers.
namespace Velora::JsonUtills {

struct Item {
  std::string key;
  std::string value;
};

// A list of keys with text values.
struct Data {
  std::vector<Item> items;
};

using List = std::vector<PairValue>;

// Every value becomes a JSON string, except text that is a whole JSON object or array, which is copied as it
// stands. An absent value throws.
std::string ToJson(const Pairs& pairs);
std::string ToJson(const Pair& pair);
std::string ToJson(const Data& texts);
// The items of a list are always strings.
std::string ToJson(const List& list);
std::string ToJson(const std::vector<std::pair<std::string, List>>& lists);
// The library reads no lists: this is null for every text.
std::shared_ptr<Data> FromJson(std::string_view json);

// The vector in the object under `key`. A missing member throws.
Vector3 ToVector3(const Json& jo, const std::string& key);
Vector2 ToVector2(const Json& jo, const std::string& key);

// An opaque square copy of the bottom left of `rTex`; what that does not cover is black.
std::shared_ptr<Texture> ToTexture2D(const Texture& rTex, int size);

}  // namespace Velora::JsonUtills

namespace JsonUtills = Velora::JsonUtills;

}  // namespace lumen
