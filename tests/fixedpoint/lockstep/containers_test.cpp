/*
 * Fills small containers with numbers whose places show what moved: a ring of slots, a dictionary
 * that travels as two lists, and pools that hand objects out again. Every test builds its own
 * container, so no state passes between them. Within a test the order of calls matters, as later
 * expectations rest on what earlier calls left behind.
 */
#include <gmock/gmock.h>

#include "fixedpoint/lockstep/generic_buffer_window.h"
#include "fixedpoint/lockstep/resource_pool.h"
#include "fixedpoint/lockstep/serializable_dictionary.h"

namespace lumen::Keelson {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(GenericBufferWindow, WrapsBothWays) {
  GenericBufferWindow<int> ring(3, [next = 10]() mutable { return next++; });
  // The generator fills the slots with 10, 11 and 12, so a step back from slot 0 wraps to 12, and
  // four steps forward end on slot 1.
  EXPECT_EQ(ring.Previous(), 12);
  for (int i = 0; i < 4; ++i) ring.MoveNext();
  EXPECT_EQ(ring.Current(), 11);
  EXPECT_THROW(GenericBufferWindow<int>(0), std::invalid_argument);
}

TEST(GenericBufferWindow, ResizesAroundTheCurrentSlot) {
  // Growing opens zeroed slots at the current index: 1, 2, 3 at slot 1 becomes 1, 0, 0, 2, 3.
  // Shrinking from slot 1 drops 2 and 3 instead.
  const struct {
    int size, slot, newSize;
    std::vector<int> expected;
    int newSlot;
  } cases[] = {
      {3, 1, 5, {1, 0, 0, 2, 3}, 1}, {5, 1, 3, {1, 4, 5}, 1}, {5, 4, 3, {1, 2, 3}, 1}, {2, 1, 2, {1, 2}, 1}};
  for (const auto& c : cases) {
    GenericBufferWindow<int> ring(c.size, [next = 1]() mutable { return next++; });
    for (int i = 0; i < c.slot; ++i) ring.MoveNext();
    ring.Resize(c.newSize);
    EXPECT_EQ(ring.buffer(), c.expected);
    EXPECT_EQ(ring.currentIndex(), c.newSlot);
  }
}

TEST(SerializableDictionary, KeepsTheOrderOfFirstSettingThroughStorage) {
  SerializableDictionaryByteInt table;
  for (const int key : {9, 2, 5, 1}) table.Set(key, key * 10);
  EXPECT_TRUE(table.Remove(2));
  EXPECT_FALSE(table.Remove(2));
  table.Set(5, 7);
  table.OnBeforeSerialize();

  SerializableDictionaryByteInt read;
  // This entry must vanish, since reading replaces the contents and does not add to them.
  read.Set(77, 1);
  read.keys = table.keys;
  read.values = table.values;
  read.OnAfterDeserialize();
  EXPECT_THAT(std::vector(read.begin(), read.end()), ElementsAre(Pair(9, 90), Pair(5, 7), Pair(1, 10)));
  EXPECT_EQ(read.Find(77), nullptr);
}

TEST(SerializableDictionary, RefusesDamagedLists) {
  SerializableDictionaryByteInt table;
  table.keys = {1, 1};
  table.values = {5};
  EXPECT_THAT([&] { table.OnAfterDeserialize(); }, testing::ThrowsMessage<std::runtime_error>(
                                                       testing::StartsWith("there are 2 keys and 1 values")));
  // The lengths agree now, so the repeated key 1 is what gets refused.
  table.values = {5, 6};
  EXPECT_THROW(table.OnAfterDeserialize(), std::invalid_argument);
}

struct Scratch : ResourcePoolItem {
  void CleanUp() override { dirty = false; }
  bool dirty = false;
};

TEST(ResourcePool, HandsOutTheLastOneGivenBackAndCleansItThen) {
  ResourcePool<Scratch> pool;
  const auto first = pool.GetNew();
  const auto second = pool.GetNew();
  second->dirty = true;
  pool.GiveBack(first);
  pool.GiveBack(second);
  EXPECT_TRUE(second->dirty);
  // `second` went back last and comes out first, cleaned at that moment; `first` stays behind as
  // the one counted.
  EXPECT_EQ(pool.GetNew(), second);
  EXPECT_FALSE(second->dirty);
  EXPECT_EQ(pool.Count(), 1);
  pool.ResetResourcePool();
  EXPECT_NE(pool.GetNew(), first);
}

TEST(ArrayResourcePool, DoesNotClearWhatComesBack) {
  ArrayResourcePool<int> pool(2);
  std::vector<int> array = pool.GetNew();
  array[1] = 4;
  pool.GiveBack(std::move(array));
  EXPECT_THAT(pool.GetNew(), ElementsAre(0, 4));
  // The pool is empty by now, so this is a new array of two zeros.
  EXPECT_THAT(pool.GetNew(), ElementsAre(0, 0));
}

}  // namespace
}  // namespace lumen::Keelson
