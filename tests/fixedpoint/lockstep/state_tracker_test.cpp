/*
 * Checks that tracked members, and the random generator with them, go back to their values of an
 * earlier tick. `AddTracking` registers members by mark or by path, `SaveState` stores their
 * values in a window of ticks, and `RestoreState` brings back the oldest tick in it. They work on
 * one static tracker, which the fixture sets up before each of its tests. The last test pins a
 * text hash.
 */
#include "fixedpoint/lockstep/state_tracker.h"

#include <gtest/gtest.h>

#include "fixedpoint/lockstep/utils.h"
#include "fixedpoint/math/ks_random.h"

namespace lumen::Keelson {
namespace {

struct Counter : Trackable {
  std::span<const MemberInfo> Members() const override {
    // `plain` has no entry of its own and is reached just through `Doubled`, so it can show what
    // stays untracked.
    static const MemberInfo members[] = {
        MemberInfo::Field("marked", &Counter::marked, MemberInfo::Mark::addTracking),
        MemberInfo::Field("next", &Counter::next),
        MemberInfo::Property("Doubled", &Counter::Doubled, &Counter::SetDoubled)};
    return members;
  }
  int Doubled() const { return 2 * plain; }
  void SetDoubled(int value) { plain = value / 2; }

  int marked = 0;
  int plain = 0;
  std::shared_ptr<Counter> next;
};

class StateTrackerTest : public testing::Test {
 protected:
  StateTrackerTest() { StateTracker::Init(); }
  StateTracker& tracker() { return *StateTracker::instance; }
};

TEST_F(StateTrackerTest, RestoresTheOldestTickOfItsWindowAsOftenAsAsked) {
  Counter counter;
  StateTracker::AddTracking(counter);
  // The registration above survives this call, which sets a window of three ticks. Of the four
  // saves below, ticks 2 to 4 remain, so 2 comes back.
  StateTracker::Init(3);
  std::vector<int> draws;
  for (int tick = 1; tick <= 4; ++tick) {
    counter.marked = counter.plain = tick;
    tracker().SaveState();
    draws.push_back(KSRandom::CallNext());
  }
  for (int repeat = 0; repeat < 2; ++repeat) {
    tracker().RestoreState();
    EXPECT_EQ(counter.marked, 2);
    EXPECT_EQ(counter.plain, 4);
    EXPECT_EQ(KSRandom::CallNext(), draws[1]);
    // Moves the generator far on, so the second pass shows that restoring did not alter the saved
    // state.
    for (int i = 0; i < 1000; ++i) KSRandom::CallNext();
  }
}

TEST_F(StateTrackerTest, RegistersEachMemberOfEachObjectOnceAfterTheGenerator) {
  Counter first, second;
  StateTracker::AddTracking(first);
  StateTracker::AddTracking(first, "marked");
  StateTracker::AddTracking(second, "marked");
  for (const char* path : {"unknown", "next.marked", "marked.marked"}) StateTracker::AddTracking(first, path);
  first.next = std::make_shared<Counter>();
  // Adds no third `marked`: the path led nowhere when first asked for, and it is not followed
  // again.
  StateTracker::AddTracking(first, "next.marked");

  std::vector<std::string_view> names;
  for (const auto& info : tracker().trackedInfos()) names.push_back(info.propInfo->name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"mt", "mti", "marked", "marked"}));
}

TEST_F(StateTrackerTest, APathStaysWithTheObjectThatItFirstReached) {
  Counter root;
  const auto reached = root.next = std::make_shared<Counter>();
  reached->plain = 5;
  StateTracker::AddTracking(root, "next.Doubled");
  // `reached` stays tracked although the path no longer leads to it: `Doubled` saves 10, and the
  // setter turns that back into 5.
  root.next = nullptr;
  StateTracker::AddTracking(root, "next");
  StateTracker::Init(1);
  tracker().SaveState();
  reached->plain = 9;
  root.next = reached;
  tracker().RestoreState();
  EXPECT_EQ(reached->plain, 5);
  EXPECT_EQ(root.next, nullptr);
}

TEST_F(StateTrackerTest, ANewObjectAtAnOldAddressIsAStranger) {
  std::optional<Counter> counter(std::in_place);
  StateTracker::AddTracking(*counter);
  StateTracker::Init(1);
  tracker().SaveState();
  // Builds a new object in the same storage, so the address alone would match. Restoring must
  // leave its 7 alone until it is registered itself.
  counter.emplace().marked = 7;
  tracker().RestoreState();
  EXPECT_EQ(counter->marked, 7);

  StateTracker::AddTracking(*counter);
  tracker().SaveState();
  counter->marked = 8;
  tracker().RestoreState();
  EXPECT_EQ(counter->marked, 7);
}

TEST(Utils, HashesTextAsUtf16InUpperCase) {
  EXPECT_EQ(Utils::GetMd5Sum(""), "D41D8CD98F00B204E9800998ECF8427E");
  // The three letters are hashed as six bytes, so this is not the digest of the same text in
  // ASCII.
  EXPECT_EQ(Utils::GetMd5Sum("abc"), "CE1473CF80C6B3FDA8E3DFC006ADC315");
}

}  // namespace
}  // namespace lumen::Keelson
