/*
 * Builds JSON text by hand from keys and text values, so that a value that is already JSON can be
 * nested without being quoted again. The overloads for data and for named lists turn their input
 * into pairs and end in the same writer. The readers below take vectors out of parsed JSON, and
 * the last function copies a texture into a square.
 */
#include "servicelib/json_utills.h"

#include <algorithm>

#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/render/texture.h"

namespace lumen::Velora::JsonUtills {
namespace {

std::string Quoted(const std::string& text) { return CompactJson(text); }

bool IsObjectOrArray(const std::string& text) {
  // The parser would take a zero byte for the end of the text, and overlook whatever follows it.
  return (text.starts_with('{') || text.starts_with('[')) && text.find('\0') == std::string::npos &&
         TryParseJson(text).has_value();
}

std::string MemberText(const Pair& pair) {
  const std::string& text = pair.value.Text().value();
  // The text {"a":1} is nested as an object, while 12 and the broken {"a": both become quoted
  // strings.
  return Quoted(pair.key) + ":" + (IsObjectOrArray(text) ? text : Quoted(text));
}

}  // namespace

std::string ToJson(const Pairs& pairs) {
  std::vector<std::string> members;
  for (const Pair& pair : pairs) members.push_back(MemberText(pair));
  return "{" + Join(members, ",") + "}";
}

std::string ToJson(const Pair& pair) { return ToJson(Pairs{pair}); }

std::string ToJson(const Data& texts) {
  Pairs pairs;
  for (const Item& item : texts.items) pairs.push_back({item.key, item.value});
  return ToJson(pairs);
}

std::string ToJson(const List& list) {
  std::vector<std::string> items;
  // Quoted directly, so an item such as [1] stays a string here, unlike the value of a pair.
  for (const PairValue& item : list) items.push_back(Quoted(item.Text().value()));
  return "[" + Join(items, ",") + "]";
}

std::string ToJson(const std::vector<std::pair<std::string, List>>& lists) {
  Pairs pairs;
  // The list is already JSON text that starts with "[", so the pair writer copies it unquoted.
  for (const auto& [key, list] : lists) pairs.push_back({key, ToJson(list)});
  return ToJson(pairs);
}

std::shared_ptr<Data> FromJson(std::string_view) { return nullptr; }

Vector3 ToVector3(const Json& jo, const std::string& key) {
  return {ToVector2(jo, key), ReadMember<float>(Member(jo, key), "z")};
}

Vector2 ToVector2(const Json& jo, const std::string& key) {
  const Json& vector = Member(jo, key);
  return {ReadMember<float>(vector, "x"), ReadMember<float>(vector, "y")};
}

std::shared_ptr<Texture> ToTexture2D(const Texture& rTex, int size) {
  auto texture = Texture::Create(size, size, Color::kBlack);
  // The smaller bound keeps both textures in range: with size 4 and a source 2 wide and 8 high, 2
  // columns of 4 rows are copied.
  for (int y = 0; y < std::min(size, rTex.Height()); ++y) {
    for (int x = 0; x < std::min(size, rTex.Width()); ++x)
      texture->SetPixel(x, y, rTex.GetPixel(x, y).WithAlpha(1));
  }
  return texture;
}

}  // namespace lumen::Velora::JsonUtills
