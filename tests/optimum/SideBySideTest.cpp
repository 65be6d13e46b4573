#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "optimum/SideBySide.h"

namespace tresvane {
namespace {

JobPlan PlanNumbered(std::size_t i) {
  JobPlan plan;
  plan.bars_used = {static_cast<std::int64_t>(i)};
  return plan;
}

TEST(SideBySideTest, PlansComeInTheOrderOfTheirIndices) {
  for (std::size_t count : {0u, 1u, 7u, 64u}) {
    const std::vector<JobPlan> plans = SolveSideBySide(count, PlanNumbered);
    ASSERT_EQ(plans.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(plans[i], PlanNumbered(i));
  }
}

TEST(SideBySideTest, AFailureIsThrownOnceEverySolveHasEnded) {
  std::atomic<int> ended{0};
  const auto solve = [&](std::size_t i) {
    ++ended;
    if (i == 3 || i == 5) throw std::runtime_error("solve " + std::to_string(i));
    return PlanNumbered(i);
  };
  try {
    SolveSideBySide(9, solve);
    FAIL() << "no failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "solve 3");
  }
  EXPECT_EQ(ended, 9);
}

}  // namespace
}  // namespace tresvane
