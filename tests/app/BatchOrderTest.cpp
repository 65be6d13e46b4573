// The command-line solver's search of an order of materials: each material searched on its own,
// side by side, as its job alone would be; the same order and limit give the same plans.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BatchJobSolve.h"
#include "model/JobChecks.h"
#include "model/OrderChecks.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"

namespace tresvane {
namespace {

Length Hundredths(std::mt19937& random, int low, int high) {
  return Length::FromHundredths(std::uniform_int_distribution<int>(low, high)(random));
}

int Uniform(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A material as a workshop stocks it: bars to buy and offcuts on hand, a few part rows, and now
// and then a saw blade, trims and a minimum remnant of its own.
Material SeededMaterial(std::mt19937& random, int index) {
  Material m;
  m.name = "Material " + std::to_string(index);
  const int stock_rows = Uniform(random, 1, 3);
  for (int k = 0; k < stock_rows; ++k) {
    StockRow row{Hundredths(random, 200000, 700000),
                 Money::FromHundredths(Uniform(random, 500, 6000)), std::nullopt, ""};
    if (Uniform(random, 0, 2) == 0) row.on_hand = Uniform(random, 1, 3);
    m.stock.push_back(row);
  }
  const int part_rows = Uniform(random, 2, 7);
  for (int i = 0; i < part_rows; ++i) {
    m.parts.push_back({Hundredths(random, 20000, 190000), Uniform(random, 1, 40), ""});
  }
  if (Uniform(random, 0, 1) == 1) m.own.saw_cut = Hundredths(random, 100, 500);
  if (Uniform(random, 0, 1) == 1) m.own.trim = Trim{Hundredths(random, 0, 2000), Length(10)};
  if (Uniform(random, 0, 1) == 1) m.own.min_offcut = Hundredths(random, 10000, 80000);
  return m;
}

Order SeededOrder(unsigned seed, int materials) {
  std::mt19937 random(seed);
  Order order;
  order.name = "Order " + std::to_string(seed);
  order.saw_cut = Length(3.2);
  order.trim = {Length(10), Length(10)};
  order.min_offcut = Length(500);
  order.version = MaterialsJobVersion;
  for (int m = 1; m <= materials; ++m) order.materials.push_back(SeededMaterial(random, m));
  return order;
}

// The clock only a safety stop, far off, so that a slow build ends where the work limits do.
BatchTime FarTime() { return {std::chrono::seconds(3600), std::chrono::steady_clock::now(), {}}; }

// Each material's plan is the one its job alone gets, a valid plan of that job, and as good as
// the job's own best: where either search proves its plan, the other cannot beat it.
TEST(BatchOrderTest, EachMaterialsPlanIsItsJobsOwn) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Order order = SeededOrder(seed, 2 + static_cast<int>(seed % 3));
    SCOPED_TRACE(order.name);
    ASSERT_EQ(OrderProblems(order), std::vector<std::string>{});
    const BatchOrderSolve solved = SolveOrderForBatch(order, FarTime());
    ASSERT_TRUE(solved.plan) << solved.failure;
    ASSERT_EQ(solved.plan->materials.size(), order.materials.size());
    for (std::size_t m = 0; m < order.materials.size(); ++m) {
      SCOPED_TRACE(order.materials[m].name);
      const Job job = JobOfMaterial(order, m);
      const JobPlan& plan = solved.plan->materials[m];
      EXPECT_EQ(plan, SearchJobForBatch(job, FarTime()));
      EXPECT_EQ(CheckJobSteps(job, plan.steps, plan.status == JobStatus::StockShort), "");
      SearchBudget deep = JobBudget(std::chrono::seconds(60));
      const JobPlan best = OptimiseJob(job, FirstPlan(job), deep);
      if (best.status == JobStatus::Proven) {
        EXPECT_GE(JobPlanHundredths(job, plan), JobPlanHundredths(job, best));
      }
      if (plan.status == JobStatus::Proven) {
        EXPECT_LE(JobPlanHundredths(job, plan), JobPlanHundredths(job, best));
      }
    }
  }
}

// Six materials on as many threads as the machine has: the same plans run after run.
TEST(BatchOrderTest, TheSameOrderGivesTheSamePlans) {
  const Order order = SeededOrder(20270104, 6);
  const BatchOrderSolve first = SolveOrderForBatch(order, FarTime());
  ASSERT_TRUE(first.plan) << first.failure;
  for (int run = 0; run < 3; ++run) {
    const BatchOrderSolve again = SolveOrderForBatch(order, FarTime());
    ASSERT_TRUE(again.plan) << again.failure;
    EXPECT_EQ(*again.plan, *first.plan);
  }
}

// A search that fails fails the order, naming the material; the others still end first. Each
// search knows how many materials' outputs follow it.
TEST(BatchOrderTest, AFailedSearchOfAnyMaterialFailsTheOrder) {
  const Order order = SeededOrder(7, 3);
  std::vector<std::size_t> materials(order.materials.size());
  const auto search = [&](const Job& job, const BatchTime& time) {
    const std::size_t m = *FindMaterial(order, job.name);
    materials[m] = time.materials;
    if (m == 1) throw std::runtime_error("the rack is locked");
    return FirstPlan(job);
  };
  const BatchOrderSolve solved = SolveOrderForBatch(order, FarTime(), search);
  EXPECT_FALSE(solved.plan);
  EXPECT_EQ(solved.failure, "Material 2: the rack is locked");
  EXPECT_EQ(materials, (std::vector<std::size_t>{3, 3, 3}));

  // A plain job's failure is told as it always was.
  const Order plain = OrderOfJob(JobOfMaterial(order, 1));
  const BatchOrderSolve alone =
      SolveOrderForBatch(plain, FarTime(), [](const Job&, const BatchTime&) -> JobPlan {
        throw std::runtime_error("the rack is locked");
      });
  EXPECT_FALSE(alone.plan);
  EXPECT_EQ(alone.failure, "the rack is locked");
}

}  // namespace
}  // namespace tresvane
