// The optimiser against a plain enumeration on tiny problems, random but seeded, with and without
// a saw cut: over listed patterns, over generated ones, and over generated ones proven by listing
// the few patterns near the relaxation's prices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

#include "ScheduleChecks.h"
#include "model/Conversions.h"
#include "optimum/Optimise.h"

namespace tresvane {
namespace {

using testing::IsValidSchedule;

std::int64_t H(float x) { return Hundredths(x); }

// The least value of a schedule cutting at least the quantities, by recursion over what is left:
// some bar holds some pieces of it.
class BruteForce {
 public:
  BruteForce(const Problem& problem, Method method) : problem_(problem), method_(method) {}

  std::int64_t Best(std::vector<std::int32_t> left) {
    if (std::all_of(left.begin(), left.end(), [](std::int32_t q) { return q <= 0; })) return 0;
    for (auto& q : left) q = std::max(q, 0);
    if (const auto known = memo_.find(left); known != memo_.end()) return known->second;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const ProblemStock& stock : problem_.stock) {
      const std::int64_t value = H(method_ == Method::A ? stock.Price : stock.Length);
      std::vector<std::int32_t> counts(left.size(), 0);
      // Every pattern of this bar within the quantities left, with at least one piece.
      std::function<void(std::size_t, std::int64_t, std::int64_t)> visit =
          [&](std::size_t i, std::int64_t used, std::int64_t pieces) {
            if (i == counts.size()) {
              if (pieces == 0) return;
              std::vector<std::int32_t> rest = left;
              for (std::size_t j = 0; j < rest.size(); ++j) rest[j] -= counts[j];
              best = std::min(best, value + Best(rest));
              return;
            }
            for (std::int32_t c = 0; c <= left[i]; ++c) {
              const std::int64_t n = pieces + c;
              const std::int64_t length = used + c * H(problem_.cuts[i].Length);
              if (n > 0 && length + (n - 1) * H(problem_.saw_cut) > H(stock.Length)) break;
              counts[i] = c;
              visit(i + 1, length, n);
            }
            counts[i] = 0;
          };
      visit(0, 0, 0);
    }
    memo_[left] = best;
    return best;
  }

 private:
  const Problem& problem_;
  Method method_;
  std::map<std::vector<std::int32_t>, std::int64_t> memo_;
};

// One bar of the longest stock per piece: a valid, poor schedule to start from.
Plan OneBarPerPiece(const Problem& problem, Method method) {
  Plan plan;
  plan.method = method;
  plan.priced = true;
  for (std::size_t i = 0; i < problem.cuts.size(); ++i) {
    PlanStep step{1, problem.cuts[i].Quantity, std::vector<std::int32_t>(problem.cuts.size(), 0),
                  0};
    step.pieces[i] = 1;
    step.waste = static_cast<float>(H(problem.stock[0].Length) - H(problem.cuts[i].Length)) / 100;
    plan.steps.push_back(step);
  }
  return plan;
}

Problem RandomProblem(std::mt19937& random) {
  auto hundredths = [&](int low, int high) {
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(random)) / 100;
  };
  Problem problem;
  const int stock_rows = std::uniform_int_distribution<int>(1, 3)(random);
  for (int k = 0; k < stock_rows; ++k) problem.stock.push_back({hundredths(300, 1000), 0});
  std::sort(problem.stock.begin(), problem.stock.end(),
            [](const ProblemStock& a, const ProblemStock& b) { return a.Length > b.Length; });
  for (ProblemStock& stock : problem.stock) {
    stock.Price = hundredths(100, 5000);
  }
  const int cut_rows = std::uniform_int_distribution<int>(1, 3)(random);
  for (int i = 0; i < cut_rows; ++i) {
    problem.cuts.push_back({hundredths(50, static_cast<int>(H(problem.stock[0].Length))),
                            std::uniform_int_distribution<std::int32_t>(1, 4)(random)});
  }
  if (std::uniform_int_distribution<int>(0, 1)(random) == 1) problem.saw_cut = hundredths(1, 30);
  return problem;
}

TEST(BruteForceTest, OptimumMatchesAPlainEnumerationOnTinyProblems) {
  std::mt19937 random(20261218);
  // Problems proven with a listing limit between 1 and the full count but not without listing:
  // the proof over the patterns near the relaxation's prices took part.
  int proven_near = 0;
  // Proven over generated patterns alone, with the search over bar counts.
  int proven_by_counts = 0;
  for (int n = 0; n < 150; ++n) {
    const Problem problem = RandomProblem(random);
    for (const Method method : {Method::A, Method::B}) {
      // Without the search over bar counts, and with it.
      for (const int branches : {0, SearchBudget{}.max_count_branches}) {
        bool proven_generated = false;
        for (const std::size_t listed :
             {std::size_t{4000}, std::size_t{0}, std::size_t{2}, std::size_t{6}, std::size_t{15}}) {
          SCOPED_TRACE(::testing::Message()
                       << "problem " << n << (method == Method::A ? " A" : " B")
                       << ", listing limit " << listed << ", branches " << branches);
          Plan greedy = OneBarPerPiece(problem, method);
          greedy.totals = TotalsOfSteps(problem, method, true, greedy.steps);
          SearchBudget limits;
          limits.max_listed_patterns = listed;
          limits.max_count_branches = branches;
          const Optimum best = Optimise(problem, method, greedy, limits);
          ASSERT_TRUE(IsValidSchedule(problem, best.plan));
          const std::int64_t expected = BruteForce(problem, method).Best([&] {
            std::vector<std::int32_t> q;
            for (const ProblemCut& cut : problem.cuts) q.push_back(cut.Quantity);
            return q;
          }());
          const std::int64_t value = std::llround(ScheduleValue(problem, method, best.plan) * 100);
          const std::int64_t bound = std::llround(best.lower_bound * 100);
          if (listed == SearchBudget{}.max_listed_patterns) {
            // Over every maximal pattern the integer problem is solved outright.
            EXPECT_EQ(value, expected);
            EXPECT_TRUE(best.proven);
            EXPECT_EQ(bound, expected);
          } else {
            // Over generated patterns the proof needs the relaxation's bound to be met, or the
            // integer problem decided over every pattern near its prices.
            EXPECT_GE(value, expected);
            EXPECT_LE(bound, expected);
            EXPECT_EQ(best.proven, bound == value);
            if (best.proven) {
              EXPECT_EQ(value, expected);
            }
            if (listed == 0) proven_generated = best.proven;
            if (branches == 0 && listed > 0 && best.proven && !proven_generated) ++proven_near;
            if (branches > 0 && listed == 0 && best.proven) ++proven_by_counts;
            EXPECT_EQ(best.stopped_by == StopReason::Proven, best.proven);
          }
        }
      }
    }
  }
  EXPECT_GT(proven_near, 0);
  EXPECT_GT(proven_by_counts, 0);
}

}  // namespace
}  // namespace tresvane
