/*
 * Plays random shots with the strongest cue on a table rig and expects `PlayAtRandom` to report
 * nothing, once for each seed from 100 to 109, and records how long the longest shot took.
 */
#include <gmock/gmock.h>

#include "soak/soak.h"
#include "support/scene_test.h"
#include "support/table_rig.h"

namespace lumen::test {
namespace {

class TableSoak : public SceneTest, public testing::WithParamInterface<unsigned> {};

// Ten runs of a thousand shots.
TEST_P(TableSoak, NothingEscapesTheStrongestCue) {
  constexpr int kShotsPerRun = 1000;
  TableRig table;
  table.UseStrongestCue();
  EXPECT_THAT(table.PlayAtRandom(ScaledBySoakPercent(kShotsPerRun), GetParam()), testing::IsEmpty());
  RecordProperty("longestShotSeconds", std::to_string(table.longestShot));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TableSoak, testing::Range(100u, 110u));

}  // namespace
}  // namespace lumen::test
