/*
 * Checks the wire format from both ends: values are packed and read back by the format's own
 * decoder or by the JSON library's MessagePack reader, and broken frames go to `DecodeRequest`,
 * which must refuse them. The tests share only `Packed`, which packs one value into a fresh
 * buffer.
 */
#include <gtest/gtest.h>

#include <bit>

#include "platform/core/json.h"
#include "platform/rooms/wire/messages.h"

namespace lumen::rooms::wire {
namespace {

Bytes Packed(const Value& value) {
  Bytes bytes;
  Pack(value, bytes);
  return bytes;
}

TEST(RoomWire, IsMessagePackToAnIndependentReader) {
  const std::string longText(40, 'x');
  // The text of 40 characters and the array of 20 items exceed MessagePack's shortest forms, which
  // end at 31 and 15. 0.25 is exact as a float, so it equals the double in the expectation.
  const Value value(ToValues(Value(), true, 5, -70000, 0.25f, "short", longText, std::vector<int>(20, 1)));
  EXPECT_EQ(Json::from_msgpack(Packed(value)),
            Json::array({nullptr, true, 5, -70000, 0.25, "short", longText, std::vector<int>(20, 1)}));
}

TEST(RoomWire, KeepsEveryBitOfAFloat) {
  // Compared as bits below, since a NaN equals nothing and negative zero equals zero.
  for (std::uint32_t bits : {0x80000000u, 0x00000001u, 0x3dcccccdu, 0x7f800000u, 0x7fc12345u}) {
    const float number = std::bit_cast<float>(bits);
    const auto read = Unpack(Packed(Value(ToValues(number, Vector3{1, number, 3}))), kRequestLimits);
    float alone = 0;
    Vector3 vector;
    ASSERT_TRUE(read && FromValues(*read->As<Value::Array>(), alone, vector));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(alone), bits);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(vector.y), bits);
    EXPECT_EQ(vector.z, 3);
  }
}

TEST(RoomWire, ARoomListFromPackedEntriesIsTheListItself) {
  // Either side of the largest short array.
  for (int count : {0, 1, 15, 16, 40}) {
    SCOPED_TRACE(count);
    RoomList list;
    std::vector<Bytes> entries;
    for (int index = 0; index < count; ++index) {
      list.rooms.push_back({.name = "room " + std::to_string(index),
                            .playerCount = index % 3,
                            .properties = {{"room", Bytes(index * 10, 1)}}});
      entries.push_back(Packed(ToValue(list.rooms.back())));
    }
    // The pointers are taken only once `entries` is full, as its growth would move the elements.
    std::vector<const Bytes*> packed;
    for (const Bytes& entry : entries) packed.push_back(&entry);
    EXPECT_EQ(EncodeRoomList(packed), EncodeNotice(list));
  }
}

TEST(RoomWire, ReadsNoKindAsAnother) {
  std::string text;
  Bytes bytes;
  int whole = 0;
  Vector2 flat;
  std::vector<int> numbers;
  DisconnectCause cause{};
  EXPECT_FALSE(FromValue(Bytes{'a'}, text));
  EXPECT_FALSE(FromValue("a", bytes));
  EXPECT_FALSE(FromValue(1.f, whole));
  EXPECT_FALSE(FromValue(true, whole));
  EXPECT_FALSE(FromValue(Vector3{1, 2, 3}, flat));
  EXPECT_FALSE(FromValue(Value(ToValues(1, "two")), numbers));
  EXPECT_FALSE(FromValue(14, cause));
}

TEST(RoomWire, RejectsEveryTruncationOfAFrameAndAnyTail) {
  Bytes frame = EncodeRequest(EnterRoom{.name = "room", .playerProperties = {{"aim", Vector2{1, 2}}}});
  // Without this the loop would also pass for a frame that is never accepted at all.
  ASSERT_TRUE(DecodeRequest(frame));
  for (std::size_t length = 0; length < frame.size(); ++length) {
    EXPECT_FALSE(DecodeRequest(std::span(frame).first(length))) << length;
  }
  frame.push_back(0);
  EXPECT_FALSE(DecodeRequest(frame));
}

TEST(RoomWire, RejectsHostileFrames) {
  // 0x91 opens an array of one item, so the first frame nests 100000 deep. The next two announce
  // 4294967295 items or bytes with a single byte behind them. In the last, the array alone uses up
  // the permitted count, and the values around it exceed it.
  const std::pair<const char*, Bytes> cases[] = {
      {"endless nesting", Bytes(100000, 0x91)},
      {"an array longer than the frame", {0xdd, 0xff, 0xff, 0xff, 0xff, 0x01}},
      {"a text longer than the frame", {0xdb, 0xff, 0xff, 0xff, 0xff, 'a'}},
      {"an unknown kind", Packed(Value(ToValues(99, Value(Value::Array()))))},
      {"a negative kind", Packed(Value(ToValues(-1, Value(Value::Array()))))},
      {"too many values", EncodeRequest(StreamUpdate{1, Value::Array(kRequestLimits.values)})},
  };
  for (const auto& [what, frame] : cases) EXPECT_FALSE(DecodeRequest(frame)) << what;
}

}  // namespace
}  // namespace lumen::rooms::wire
