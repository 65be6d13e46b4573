// A job as a value, and the main window's problem as one.

#include <gtest/gtest.h>

#include "model/Job.h"

namespace tresvane {
namespace {

// The main window's problem is a small job: its rows in order, unpriced rows without a price.
TEST(JobOfProblemTest, KeepsTheRowsAndTheirDecimals) {
  Problem problem;
  problem.stock = {{6.5f, 30.89f}, {3.f, 0.f}};
  problem.cuts = {{1.65f, 11}, {4.3f, 2}};
  problem.saw_cut = 0.3f;
  const Job job = JobOfProblem(problem, Method::B);
  EXPECT_EQ(job.method, Method::B);
  EXPECT_EQ(job.saw_cut, 0.3);
  ASSERT_EQ(job.stock.size(), 2U);
  EXPECT_EQ(job.stock[0], (StockRow{6.5, 30.89, std::nullopt, ""}));
  EXPECT_EQ(job.stock[1], (StockRow{3, std::nullopt, std::nullopt, ""}));
  ASSERT_EQ(job.parts.size(), 2U);
  EXPECT_EQ(job.parts[0], (PartRow{1.65, 11, ""}));
  EXPECT_EQ(job.parts[1], (PartRow{4.3, 2, ""}));
}

}  // namespace
}  // namespace tresvane
