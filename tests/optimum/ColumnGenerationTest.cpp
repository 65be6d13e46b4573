// The linear relaxation of a job: several columns a round, and a master whose idle columns leave
// the simplex, end at the same relaxation as one column per stock row a round.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "model/Job.h"
#include "optimum/ColumnGeneration.h"
#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {
namespace {

struct SizedJob {
  std::string name;
  int part_rows = 0;
  Method method = Method::A;
  bool on_hand = false;  // offcuts on the rack at price 0 beside the bars to buy
  unsigned seed = 0;
};

Job MakeJob(const SizedJob& sized) {
  std::mt19937 random(sized.seed);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = sized.method;
  job.saw_cut = 4;
  job.trim = {10, 10};
  job.stock = {{6000, Money(28.47), std::nullopt, ""},
               {6500, Money(30.91), std::nullopt, ""},
               {7000, Money(33.26), std::nullopt, ""}};
  if (sized.on_hand) {
    job.stock.push_back({2400, Money(0.0), 3, ""});
    job.stock.push_back({3150, Money(0.0), 2, ""});
  }
  std::set<int> lengths;
  while (static_cast<int>(lengths.size()) < sized.part_rows) lengths.insert(pick(300, 2400));
  for (const int length : lengths) {
    job.parts.push_back({NearestLength(length), pick(1, 40), ""});
  }
  return job;
}

Relaxation Relax(const IntegerJob& job, Rounds rounds) {
  SearchBudget budget;
  budget.max_visits = 1'000'000'000;
  budget.max_rounds = 100'000;
  budget.time_cap = std::chrono::minutes(5);
  Effort effort(budget);
  std::vector<Pattern> start = SinglePiecePatterns(job);
  for (Pattern& pattern : WholeJobPatterns(job)) start.push_back(std::move(pattern));
  return GeneratePatterns(job, std::move(start), effort, rounds);
}

// The bars of the relaxation cover every piece and each belongs to a pattern that fits.
void ExpectCovered(const IntegerJob& job, const Relaxation& relaxation) {
  ASSERT_EQ(relaxation.bars.size(), relaxation.patterns.size());
  std::vector<double> cut(job.cuts.size(), 0);
  for (std::size_t j = 0; j < relaxation.patterns.size(); ++j) {
    EXPECT_TRUE(Fits(job, relaxation.patterns[j]));
    EXPECT_GE(relaxation.bars[j], -1e-9);
    for (std::size_t i = 0; i < cut.size(); ++i) {
      cut[i] += relaxation.bars[j] *
                static_cast<double>(relaxation.patterns[j].CountOf(static_cast<int>(i)));
    }
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    EXPECT_GE(cut[i], static_cast<double>(job.cuts[i].quantity) - 1e-6) << "cut " << i;
  }
}

TEST(ColumnGenerationTest, SeveralColumnsARoundEndAtTheSameRelaxation) {
  const SizedJob jobs[] = {
      {"40 rows on hand, A", 40, Method::A, true, 1},
      {"120 rows, B", 120, Method::B, false, 2},
      {"150 rows on hand, A", 150, Method::A, true, 3},
      {"250 rows on hand, B", 250, Method::B, true, 4},
  };
  for (const SizedJob& sized : jobs) {
    SCOPED_TRACE(sized.name);
    const IntegerJob job = MakeIntegerJob(MakeJob(sized));
    const Relaxation one = Relax(job, Rounds::OneColumn);
    const Relaxation several = Relax(job, Rounds::BySize);
    ASSERT_TRUE(one.complete);
    ASSERT_TRUE(several.complete);
    EXPECT_NEAR(several.bound, one.bound, 1e-7 * one.bound);
    ExpectCovered(job, several);
    double value = 0;
    for (std::size_t j = 0; j < several.patterns.size(); ++j) {
      const auto stock = static_cast<std::size_t>(several.patterns[j].stock);
      value += several.bars[j] * static_cast<double>(job.stock[stock].value / job.step);
    }
    // The bars reported are the simplex's last solution: worth the relaxation's value.
    EXPECT_NEAR(value, several.bound, 1e-6 * several.bound);
  }
}

}  // namespace
}  // namespace tresvane::optimum
