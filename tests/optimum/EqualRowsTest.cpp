// Rows that repeat are solved as the rows that differ, and the plan is listed again by the job's
// own rows: each of them cut exactly as often as it asks, from bars each stock row has.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/JobPlan.h"
#include "optimum/EqualRows.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane::optimum {
namespace {

// Pieces of one merged row go to its own rows in their order; a bar whose pieces fall on two of
// them is a step of its own, and bars on hand go to each stock row as far as it has them.
TEST(EqualRowsTest, PiecesAndBarsGoToTheirOwnRowsInOrder) {
  Job job;
  job.method = Method::B;
  job.stock = {{1000, std::nullopt, 2, "Offcut"}, {1000, std::nullopt, 1, "Offcut"}};
  job.parts = {{100, 3, "A"}, {300, 1, "B"}, {100, 2, "A"}};
  const EqualRows rows = MergeEqualRows(job);
  ASSERT_TRUE(rows.Merged());
  EXPECT_EQ(rows.job.stock, (std::vector<StockRow>{{1000, std::nullopt, 3, "Offcut"}}));
  EXPECT_EQ(rows.job.parts, (std::vector<PartRow>{{100, 5, "A"}, {300, 1, "B"}}));
  // Merged: two bars of two A, then one bar of one A and the B.
  JobPlan merged = PlanOfSteps(rows.job, {{0, 2, {2, 0}}, {0, 1, {1, 1}}});
  merged.status = JobStatus::Proven;
  const JobPlan own = PlanOfOwnRows(job, rows, merged);
  EXPECT_EQ(own.steps, (std::vector<JobStep>{{0, 1, {2, 0, 0}},  // A 1 and 2 of row 1
                                             {0, 1, {1, 0, 1}},  // A 3 of row 1, A 1 of row 3
                                             {1, 1, {0, 1, 1}}}));
  EXPECT_EQ(CheckJobSteps(job, own.steps, false), "");
  EXPECT_EQ(own.status, JobStatus::Proven);
  EXPECT_EQ(PlanOfMergedRows(rows, own).steps, merged.steps);
}

// A job of 3000 part rows that are 20 rows repeated, with stock rows repeated too, is solved as
// the 20 rows with their quantities added: the same value, proven, each own row cut as asked.
TEST(EqualRowsTest, RepeatedRowsAreSolvedOnceAndListedApart) {
  std::mt19937 random(20);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job twenty;
  twenty.method = Method::A;
  twenty.saw_cut = 3;
  twenty.trim = {10, 10};
  twenty.min_offcut = 500;
  twenty.stock = {{6000, Money(30.9), std::nullopt, "6 m"}, {2400, Money(0), 4, "Offcut"}};
  for (int i = 0; i < 20; ++i) {
    twenty.parts.push_back({NearestLength(pick(300, 2400)), pick(1, 6), std::to_string(i)});
  }
  Job repeated = twenty, summed = twenty;
  repeated.parts.clear();
  repeated.stock.push_back(twenty.stock[1]);  // the offcuts twice
  summed.stock[1].on_hand = 8;
  for (int n = 0; n < 150; ++n) {
    for (const PartRow& part : twenty.parts) repeated.parts.push_back(part);
  }
  for (PartRow& part : summed.parts) part.quantity *= 150;
  const SearchBudget budget = JobBudget(std::chrono::seconds(2));
  const JobPlan plan = ImproveFirstPlan(repeated, FirstPlan(repeated), budget);
  const JobPlan alone = ImproveFirstPlan(summed, FirstPlan(summed), budget);
  ASSERT_EQ(alone.status, JobStatus::Proven);
  EXPECT_EQ(plan.status, JobStatus::Proven);
  EXPECT_EQ(plan.totals.cost, alone.totals.cost);
  EXPECT_EQ(CheckJobSteps(repeated, plan.steps, false), "");
  EXPECT_EQ(plan.uncut, std::vector<std::int64_t>(repeated.parts.size(), 0));
}

}  // namespace
}  // namespace tresvane::optimum
