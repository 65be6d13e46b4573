// The optimum beside the greedy schedule: known optima, valid schedules, never worse than greedy.

#include <gtest/gtest.h>

#include <optional>

#include "GreedyFind.h"
#include "ScheduleChecks.h"
#include "optimum/Optimum.h"

namespace tresvane {
namespace {

using testing::GreedyFind;
using testing::IsValidSchedule;
using testing::TypedProblem;

struct KnownOptimum {
  const char* name;
  TypedProblem problem;
  Method method;
  double optimum;                    // least cost (A) or least length bought (B)
  std::optional<double> greedy;      // what the greedy Find spends, where it is worth stating
  std::vector<std::int32_t> bars{};  // bars to buy of each row as the Find ordered them, if fixed
};

const std::vector<KnownOptimum>& KnownOptima() {
  static const std::vector<KnownOptimum> table = {
      {"steel 6 and 12 m, Method A",
       {{{"6", "64.18"}, {"12", "123.29"}},
        {{"4.76", "4"}, {"4.46", "257"}, {"2.03", "9"}, {"1.83", "149"}}},
       Method::A,
       16585.04,
       18493.50,
       {134, 1}},
      {"aluminium, 1089 x 14, Method B",
       {{{"6000", "30.89"}, {"6500", "33.46"}, {"7000", "36.03"}}, {{"1089", "14"}}},
       Method::B,
       18000,
       20000,
       {0, 0, 3}},
      {"the longest piece first costs no bar here",
       {{{"10", ""}}, {{"6", "1"}, {"5", "2"}}},
       Method::B,
       20,
       20,
       {2}},
      {"pieces of 3 in bars of 10", {{{"10", ""}}, {{"3", "7"}}}, Method::B, 30, 30, {3}},
      {"a 6 and a 4 beat three 4s",
       {{{"6", "60"}, {"4", "36"}}, {{"2", "5"}}},
       Method::A,
       96,
       std::nullopt,
       {1, 1}},
      {"surplus pieces come off: 3 pieces, 2 to a bar",
       {{{"12", "10"}}, {{"5", "3"}}},
       Method::A,
       20,
       20,
       {2}},
      {"two lengths that pair up",
       {{{"10", "10"}}, {{"7", "4"}, {"3", "4"}, {"6", "3"}, {"4", "3"}}},
       Method::A,
       70,
       std::nullopt,
       {7}},
      // Values a few millionths apart: a relative tolerance would take the worse for the best.
      {"two bars of 60000 and 48000, three lengths in large quantities, Method B",
       {{{"60000", "59394.06"}, {"48000", "47520"}},
        {{"6666.66", "33333"}, {"15000", "50000"}, {"10000", "33333"}}},
       Method::B,
       1305564000,
       std::nullopt},
      {"unpriced 31328.45 and 17573.48, Method B",
       {{{"31328.45", ""}, {"17573.48", ""}},
        {{"10411.49", "60899"}, {"10442.8", "24"}, {"10442.77", "2"}, {"7832.12", "73"}}},
       Method::B,
       636878317.82,
       std::nullopt},
      {"72000 and 64800, Method B",
       {{{"72000", "71280"}, {"64800", "64145.58"}},
        {{"36000", "15080"}, {"9000", "99999"}, {"8000", "3179"}}},
       Method::B,
       1468310400,
       std::nullopt},
      {"72 and 64.8, Method B",
       {{{"72", "71.28"}, {"64.8", "64.15"}}, {{"36", "15080"}, {"9", "99999"}, {"8", "3179"}}},
       Method::B,
       1468310.40,
       std::nullopt},
      {"72 and 64.8, Method A",
       {{{"72", "71.28"}, {"64.8", "64.15"}}, {{"36", "15080"}, {"9", "99999"}, {"8", "3179"}}},
       Method::A,
       1453627.28,
       std::nullopt},
  };
  return table;
}

TEST(OptimiseTest, KnownOptimaAreFoundProvenAndValid) {
  for (const KnownOptimum& row : KnownOptima()) {
    SCOPED_TRACE(row.name);
    const SolvedFind greedy = GreedyFind(row.problem, row.method);
    const double greedy_value = ScheduleValue(greedy.problem, row.method, greedy.plan);
    if (row.greedy) {
      EXPECT_DOUBLE_EQ(greedy_value, *row.greedy);
    }
    const Optimum best = Optimise(greedy.problem, row.method, greedy.plan, SearchBudget{});
    EXPECT_TRUE(IsValidSchedule(greedy.problem, best.plan));
    EXPECT_TRUE(best.proven);
    EXPECT_DOUBLE_EQ(ScheduleValue(greedy.problem, row.method, best.plan), row.optimum);
    EXPECT_DOUBLE_EQ(best.lower_bound, row.optimum);
    EXPECT_LE(row.optimum, greedy_value);
    if (!row.bars.empty()) {
      EXPECT_EQ(BarsToBuy(greedy.problem, best.plan), row.bars);
    }
    EXPECT_EQ(best.plan.method, row.method);
    EXPECT_FALSE(best.plan.advanced);
  }
}

}  // namespace
}  // namespace tresvane
