/*
 * Turns a value tree into MessagePack bytes and back. Writing visits the value's content with
 * `Writer`, which appends markers, lengths and payloads to the caller's buffer and recurses into
 * arrays. Reading runs `Reader` over a shrinking view of the input, within a budget of values and
 * depth; a mismatch throws `Malformed`, which `Unpack` turns into an empty result. Both classes
 * share the marker table, so a form changed in one has to change in the other.
 */
#include "platform/rooms/wire/packing.h"

#include <bit>
#include <initializer_list>

namespace lumen::rooms::wire {
namespace {

enum Marker : std::uint8_t {
  kLargestSmallInt = 0x7f,
  kSmallArray = 0x90,
  kSmallText = 0xa0,
  kNil = 0xc0,
  kFalse = 0xc2,
  kTrue = 0xc3,
  kBytes = 0xc6,
  kExtension = 0xc7,
  kFloat = 0xca,
  kInt = 0xd2,
  kText = 0xdb,
  kArray = 0xdd,
};
// The length sits in the marker's low bits, and these are the largest that stay below the next
// range: 0x90 + 15 is 0x9f, just under `kSmallText`, and 0xa0 + 31 is 0xbf, just under `kNil`.
constexpr std::size_t kLargestSmallArray = 15;
constexpr std::size_t kLargestSmallText = 31;

// The one extension type in use: two, three or four floats.
constexpr std::uint8_t kFloatTuple = 1;

class Writer {
 public:
  explicit Writer(Bytes& out) : out_(out) {}

  void operator()(std::monostate) { out_.push_back(kNil); }
  void operator()(bool flag) { out_.push_back(flag ? kTrue : kFalse); }
  void operator()(float number) { Marked(kFloat, std::bit_cast<std::uint32_t>(number)); }
  void operator()(const Vector2& v) { FloatTuple({v.x, v.y}); }
  void operator()(const Vector3& v) { FloatTuple({v.x, v.y, v.z}); }
  void operator()(const Quaternion& q) { FloatTuple({q.x, q.y, q.z, q.w}); }

  // 5 becomes the single byte 05, while 200 becomes d2 00 00 00 c8 and -1 becomes d2 ff ff ff ff.
  void operator()(std::int32_t number) {
    if (number >= 0 && number <= kLargestSmallInt) {
      out_.push_back(static_cast<std::uint8_t>(number));
    } else {
      Marked(kInt, static_cast<std::uint32_t>(number));
    }
  }

  void operator()(const std::string& text) {
    Length(text.size(), kLargestSmallText, kSmallText, kText);
    out_.insert(out_.end(), text.begin(), text.end());
  }

  void operator()(const Bytes& bytes) {
    Marked(kBytes, static_cast<std::uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }

  void operator()(const Value::Array& values) {
    Length(values.size(), kLargestSmallArray, kSmallArray, kArray);
    for (const Value& value : values) std::visit(*this, value.Get());
  }

 private:
  void Word(std::uint32_t word) {
    // Highest byte first, whatever the machine's own order: 258 goes out as 00 00 01 02.
    for (int shift : {24, 16, 8, 0}) out_.push_back(static_cast<std::uint8_t>(word >> shift));
  }

  void Marked(Marker marker, std::uint32_t word) {
    out_.push_back(marker);
    Word(word);
  }

  // An array of three starts with the one byte 93, an array of sixteen with dd 00 00 00 10.
  void Length(std::size_t length, std::size_t largestSmall, Marker small, Marker large) {
    if (length <= largestSmall) {
      out_.push_back(static_cast<std::uint8_t>(small + length));
    } else {
      Marked(large, static_cast<std::uint32_t>(length));
    }
  }

  void FloatTuple(std::initializer_list<float> numbers) {
    out_.push_back(kExtension);
    // The payload's size in bytes, not the count of floats, so a `Vector3` starts with c7 0c 01.
    // The reader tells the three types apart by it.
    out_.push_back(static_cast<std::uint8_t>(numbers.size() * sizeof(float)));
    out_.push_back(kFloatTuple);
    for (float number : numbers) Word(std::bit_cast<std::uint32_t>(number));
  }

  Bytes& out_;
};

struct Malformed {};

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, std::size_t valuesLeft)
      : rest_(bytes), valuesLeft_(valuesLeft) {}

  bool AtEnd() const { return rest_.empty(); }

  Value Read(int depthLeft) {
    // Arrays count as well as their elements, so [1, 2] spends three.
    if (valuesLeft_-- == 0) throw Malformed();
    const std::uint8_t marker = Byte();
    if (marker <= kLargestSmallInt) return std::int32_t{marker};
    if (marker >= kSmallArray && marker < kSmallText) return Array(marker - kSmallArray, depthLeft);
    if (marker >= kSmallText && marker < kNil) return Run<std::string>(marker - kSmallText);
    switch (marker) {
      case kNil:
        return {};
      case kFalse:
        return false;
      case kTrue:
        return true;
      case kBytes:
        return Run<Bytes>(Word());
      case kExtension:
        return FloatTuple();
      case kFloat:
        return Float();
      case kInt:
        return static_cast<std::int32_t>(Word());
      case kText:
        return Run<std::string>(Word());
      case kArray:
        return Array(Word(), depthLeft);
      default:
        throw Malformed();
    }
  }

 private:
  std::span<const std::uint8_t> Take(std::size_t count) {
    // Every read goes through here, so this one check keeps them all within the input.
    if (count > rest_.size()) throw Malformed();
    const auto taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  std::uint8_t Byte() { return Take(1)[0]; }
  float Float() { return std::bit_cast<float>(Word()); }

  std::uint32_t Word() {
    std::uint32_t word = 0;
    for (std::uint8_t byte : Take(sizeof word)) word = word << 8 | byte;
    return word;
  }

  template <class T>
  T Run(std::size_t length) {
    const auto bytes = Take(length);
    return T(bytes.begin(), bytes.end());
  }

  Value Array(std::size_t length, int depthLeft) {
    // Refused even when the array is empty: a depth limit of 1 admits [1] but not [[1]].
    if (depthLeft == 0) throw Malformed();
    // Nothing is reserved up front, since the length is only the input's claim; one that is too
    // large fails when the bytes or the budget run out.
    Value::Array values;
    while (values.size() < length) values.push_back(Read(depthLeft - 1));
    return Value(std::move(values));
  }

  Value FloatTuple() {
    const std::size_t size = Byte();
    if (Byte() != kFloatTuple) throw Malformed();
    switch (size) {
      case 2 * sizeof(float):
        // Braces evaluate their items from left to right, which keeps x first; parentheses would
        // not promise that order.
        return Vector2{Float(), Float()};
      case 3 * sizeof(float):
        return Vector3{Float(), Float(), Float()};
      case 4 * sizeof(float):
        return Quaternion{Float(), Float(), Float(), Float()};
      default:
        throw Malformed();
    }
  }

  std::span<const std::uint8_t> rest_;
  std::size_t valuesLeft_;
};

}  // namespace

void Pack(const Value& value, Bytes& out) { std::visit(Writer(out), value.Get()); }

void PackArrayStart(std::size_t length, Bytes& out) {
  if (length <= kLargestSmallArray) {
    out.push_back(static_cast<std::uint8_t>(kSmallArray + length));
    return;
  }
  out.push_back(kArray);
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(length >> shift));
}

// Packs in full into a scratch buffer, so it costs as much as `Pack` itself.
std::size_t PackedSize(const Value& value) {
  Bytes bytes;
  Pack(value, bytes);
  return bytes.size();
}

std::optional<Value> Unpack(std::span<const std::uint8_t> bytes, const Limits& limits) {
  if (bytes.size() > limits.bytes) return std::nullopt;
  try {
    Reader reader(bytes, limits.values);
    Value value = reader.Read(limits.depth);
    // Bytes left over after the first value make the whole input invalid.
    if (!reader.AtEnd()) return std::nullopt;
    return value;
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

}  // namespace lumen::rooms::wire
