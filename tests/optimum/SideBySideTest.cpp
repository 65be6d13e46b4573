#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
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

// A job whose first plan leaves the search work: bars of two lengths for parts of several.
Job WindowFrame(int n) {
  Job job;
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.stock = {{6000, Money(30.0), std::nullopt, ""}, {3200, Money(16.5), 3, ""}};
  job.parts = {{Length::FromHundredths(108900 + 100 * n), 14, ""}, {1450, 8 + n, ""}, {735, 9, ""}};
  return job;
}

// The process's Ctrl+C is its own: searches side by side leave it as they found it, whatever
// the linear solver does inside each.
TEST(SideBySideTest, SearchesLeaveTheInterruptAsTheyFoundIt) {
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    SolveSideBySide(8, [](std::size_t i) {
      const Job job = WindowFrame(static_cast<int>(i));
      return ImproveFirstPlan(job, FirstPlan(job), JobBudget(std::chrono::seconds(2)));
    });
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &now), 0);
    ASSERT_EQ(now.sa_handler, SIG_DFL);
  }
}

}  // namespace
}  // namespace tresvane
