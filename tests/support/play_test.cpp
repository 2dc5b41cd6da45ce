/*
 * Ends each scenario: a failed test reports on its phones before they close, and the logs are
 * checked last.
 */
#include "support/play_test.h"

namespace lumen::test {

void PlayTest::TearDown() {
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  if (HasFailure()) {
    Guarded("Reporting", [&] { ReportPhones(fmt::format("{}.{}", test.test_suite_name(), test.name())); });
  }
  EXPECT_NO_THROW(ClosePhones());
  CheckLogs();
}

}  // namespace lumen::test
