/*
 * Runs FirstPlan on jobs built by hand, at random and with odd input, and checks the plan that
 * comes back. MakeJob and TinyJob build the jobs; CheckJobSteps returns an empty string for steps
 * it accepts, and its last argument is true where pieces may stay uncut. Values and lengths are
 * counted again from the steps in whole hundredths, so sums compare exactly. For tiny jobs
 * Enumeration tries the possible plans and gives the true optimum, which must lie between the
 * plan's lower bound and its value when everything is cut.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "optimum/FirstPlan.h"

namespace tresvane {
namespace {

// A stock row in plain numbers, so that the tables below stay short. A price left out is not the
// same as a price of 0, and on_hand left out means as many bars as the job needs.
struct Stock {
  double length;
  std::optional<double> price = std::nullopt;
  std::optional<std::int32_t> on_hand = std::nullopt;
};

struct Part {
  double length;
  std::int32_t quantity;
};

Job MakeJob(Method method, std::vector<Stock> stock, std::vector<Part> parts, double saw_cut = 0,
            Trim trim = {}, double min_offcut = 0) {
  Job job;
  job.method = method;
  job.saw_cut = NearestLength(saw_cut);
  job.trim = trim;
  job.min_offcut = NearestLength(min_offcut);
  for (const Stock& row : stock) {
    job.stock.push_back({NearestLength(row.length),
                         row.price ? std::optional(NearestMoney(*row.price)) : std::nullopt,
                         row.on_hand, ""});
  }
  for (const Part& row : parts) job.parts.push_back({NearestLength(row.length), row.quantity, ""});
  return job;
}

// The plan's value under the job's method, in hundredths.
std::int64_t ValueOf(const Job& job, const std::vector<JobStep>& steps) {
  std::int64_t value = 0;
  for (const JobStep& step : steps) {
    const StockRow& row = job.stock[static_cast<std::size_t>(step.stock)];
    // Under Method B a bar counts with its full length, however little is cut from it. Under
    // Method A a row without a price counts as 0, so that the jobs with missing prices can still
    // be valued.
    value += step.bars * (job.method == Method::A ? row.price.value_or(Money(0)).hundredths()
                                                  : row.length.hundredths());
  }
  return value;
}

std::int64_t CutLength(const Job& job, const std::vector<JobStep>& steps) {
  std::int64_t length = 0;
  for (const JobStep& step : steps) {
    for (std::size_t i = 0; i < step.pieces.size(); ++i) {
      // Pieces are per bar, so they are multiplied by the bars of the step: two bars of three 250s
      // give 3 * 2 * 25000 = 150000. The product is widened to 64 bits before the first
      // multiplication.
      length += std::int64_t{step.pieces[i]} * step.bars * job.parts[i].length.hundredths();
    }
  }
  return length;
}

// Reads the plan's own list of uncut pieces and not its steps, so that adding it to CutLength
// tests the one against the other.
std::int64_t UncutLength(const Job& job, const JobPlan& plan) {
  std::int64_t length = 0;
  for (std::size_t i = 0; i < plan.uncut.size(); ++i) {
    length += plan.uncut[i] * job.parts[i].length.hundredths();
  }
  return length;
}

struct KnownJob {
  const char* name;
  Job job;
  // One entry per stock row in the job's order, with 0 for a row that is not used; uncut has one
  // entry per part row in the same way.
  std::vector<std::int64_t> bars_used;
  std::vector<std::int64_t> uncut;
  JobStatus status;
  double value;  // cost under Method A, length under B
};

TEST(FirstPlan, SmallJobsWithKnownBestPlans) {
  const Trim ten{10, 10};
  // Several cases sit on either side of a limit. Three pieces of 330 with two cuts of 5 fill 1000
  // exactly, as the last piece ends at the bar's end and needs no cut; at 330.01 they need 1000.03
  // and a second bar. Three bars of 2500 use 7500, where 6000 + 2500 would use 8500. In the bar of
  // 1181 the trims leave 1150.38: two of 518.32 make 1036.64, more than one of 785.21, and one of
  // each does not fit.
  const std::vector<KnownJob> jobs = {
      {"three pieces in one bar",
       MakeJob(Method::B, {{1000}}, {{300, 3}}),
       {1},
       {0},
       JobStatus::Proven,
       1000},
      {"saw cuts between pieces fill the bar exactly",
       MakeJob(Method::B, {{1000}}, {{330, 3}}, 5),
       {1},
       {0},
       JobStatus::Proven,
       1000},
      {"a hundredth more needs a second bar",
       MakeJob(Method::B, {{1000}}, {{330.01, 3}}, 5),
       {2},
       {0},
       JobStatus::Proven,
       2000},
      {"trims leave room for exactly two",
       MakeJob(Method::B, {{1000}}, {{490, 2}}, 0, ten),
       {1},
       {0},
       JobStatus::Proven,
       1000},
      {"trims leave no room for two a hundredth longer",
       MakeJob(Method::B, {{1000}}, {{490.01, 2}}, 0, ten),
       {2},
       {0},
       JobStatus::Proven,
       2000},
      {"short bars waste the least length",
       MakeJob(Method::B, {{6000}, {2500}}, {{2400, 3}}),
       {0, 3},
       {0},
       JobStatus::Proven,
       7500},
      {"an offcut on the rack before a bar to buy",
       MakeJob(Method::A, {{2000, 0, 1}, {6000, 30}}, {{1900, 1}, {3000, 2}}),
       {1, 1},
       {0, 0},
       JobStatus::Proven,
       30},
      {"shorter bars cheaper per length",
       MakeJob(Method::A, {{6000, 30}, {3000, 14}}, {{2900, 2}}),
       {0, 2},
       {0},
       JobStatus::Proven,
       28},
      {"the cheap row runs out: both pieces in one long bar",
       MakeJob(Method::A, {{3000, 14, 1}, {6000, 30}}, {{2900, 2}}),
       {0, 1},
       {0},
       JobStatus::BestFound,
       30},
      {"bars of the same length on the rack and to buy",
       MakeJob(Method::A, {{6000, 0, 2}, {6000, 30}}, {{3000, 6}}),
       {2, 1},
       {0},
       JobStatus::Proven,
       30},
      {"the bars on hand cut two of three",
       MakeJob(Method::B, {{1000, std::nullopt, 2}}, {{600, 3}}),
       {2},
       {1},
       JobStatus::StockShort,
       2000},
      {"the one bar on hand takes the most length",
       MakeJob(Method::B, {{1000, std::nullopt, 1}}, {{600, 1}, {500, 1}, {400, 1}}),
       {1},
       {0, 1, 0},
       JobStatus::StockShort,
       1000},
      {"the cheaper row runs out",
       MakeJob(Method::A, {{1000, 5, 3}, {1000, 9, 3}}, {{600, 4}}),
       {3, 1},
       {0},
       JobStatus::BestFound,
       24},
      {"two short pieces fill the bar on hand better than one long",
       MakeJob(Method::B, {{1181, std::nullopt, 1}}, {{785.21, 4}, {518.32, 3}}, 0, {16.84, 13.78}),
       {1},
       {4, 1},
       JobStatus::StockShort,
       1181},
      {"a part longer than every bar is left uncut",
       MakeJob(Method::B, {{1000}}, {{1200, 1}, {300, 2}}),
       {1},
       {1, 0},
       JobStatus::StockShort,
       1000},
  };
  for (const KnownJob& known : jobs) {
    SCOPED_TRACE(known.name);
    const JobPlan plan = FirstPlan(known.job);
    EXPECT_EQ(CheckJobSteps(known.job, plan.steps, true), "");
    EXPECT_EQ(plan.bars_used, known.bars_used);
    EXPECT_EQ(plan.uncut, known.uncut);
    EXPECT_EQ(plan.status, known.status);
    EXPECT_EQ(ValueOf(known.job, plan.steps), NearestHundredths(known.value));
    // A proven plan has a bound that meets its value. In the other cases the bound may lie lower,
    // so it is only required not to pass the value.
    if (known.status == JobStatus::Proven) {
      EXPECT_EQ(plan.lower_bound, known.value);
      EXPECT_EQ(plan.stopped_by, StopReason::Proven);
    } else {
      EXPECT_LE(plan.lower_bound, known.value);
    }
  }
}

// The four bars add up: 2600 of pieces, 747 of remnant, 626 of scrap and 27 of saw cuts make 4000.
// Here each bar has material left after its last piece, so that piece costs a cut too: three cuts
// for three pieces.
TEST(FirstPlan, BarsCutAlikeAreOneStepAndKeepTheirRemnants) {
  const Job job = MakeJob(Method::B, {{1000}}, {{250, 8}, {600, 1}}, 3, {}, 300);
  const JobPlan plan = FirstPlan(job);
  // With the saw cut of 3 a bar holds three of 250, or 600 and one of 250: four bars at best.
  EXPECT_EQ(plan.steps, (std::vector<JobStep>{{0, 1, {1, 1}}, {0, 2, {3, 0}}, {0, 1, {1, 0}}}));
  EXPECT_EQ(plan.status, JobStatus::BestFound);
  // Three bars is what the bound reaches, while the plan needs four, which is why the status is
  // BestFound although no plan does better.
  EXPECT_EQ(plan.lower_bound, 3000);
  // 1000 - 850 - 3 - 3 = 144 and 1000 - 750 - 6 - 3 = 241 are scrap; 1000 - 250 - 3 is kept.
  EXPECT_EQ(plan.remnants, (std::vector<Remnant>{{0, 747, 1}}));
  EXPECT_EQ(plan.totals.remnant_length, Length(747));
  EXPECT_EQ(plan.totals.scrap, Length(144 + 2 * 241));
  EXPECT_EQ(plan.totals.saw_cuts, Length(6 + 2 * 9 + 3));
}

// Every plan of a tiny job, bar by bar in a fixed order of (stock row, pattern) so that no plan
// is visited twice: the least value of a plan that cuts everything, and the most length a plan
// can cut (then its least value).
class Enumeration {
 public:
  // All the work is done here: the patterns of each stock row are listed first, then Visit
  // combines them, so the results can be read as soon as the object exists.
  explicit Enumeration(const Job& job) : job_(job) {
    for (std::size_t k = 0; k < job.stock.size(); ++k) {
      std::vector<std::int32_t> counts(job.parts.size(), 0);
      AddPatterns(static_cast<int>(k), 0, counts);
      // 1000 stands for no limit. Each pattern holds at least one piece and a TinyJob asks for at
      // most nine, so such a row cannot run out.
      left_bars_.push_back(job.stock[k].on_hand.value_or(1000));
    }
    for (const PartRow& part : job.parts) {
      left_.push_back(part.quantity);
      total += part.quantity * part.length.hundredths();
    }
    Visit(0, 0, 0);
  }

  std::int64_t best_full = -1;  // -1: no plan cuts everything
  std::int64_t most_cut = 0;
  // Among plans that cut equally much the cheapest counts. Both start at 0, which is the plan that
  // cuts nothing.
  std::int64_t most_cut_value = 0;
  std::int64_t total = 0;  // the length of every piece asked for

 private:
  // Sets the count of part i to each number from 0 to its quantity and recurses to the next part;
  // a full set of counts is kept if StepFits accepts it. Quantities of 2 and 1 give 3 * 2 = 6 sets
  // to test for a stock row.
  void AddPatterns(int k, std::size_t i, std::vector<std::int32_t>& counts) {
    if (i == counts.size()) {
      JobStep step{k, 1, counts};
      // A pattern without pieces would use up bars without bringing Visit any nearer to its end,
      // so it is left out.
      if (std::any_of(counts.begin(), counts.end(), [](std::int32_t c) { return c > 0; }) &&
          StepFits(job_, step)) {
        patterns_.push_back(step);
      }
      return;
    }
    for (std::int32_t c = 0; c <= job_.parts[i].quantity; ++c) {
      counts[i] = c;
      AddPatterns(k, i + 1, counts);
    }
    counts[i] = 0;
  }

  // Goes through plans depth first. Patterns are added only in rising order of index, so a plan of
  // patterns 0 and 2 is reached as 0, 2 and not again as 2, 0.
  void Visit(std::size_t from, std::int64_t cut, std::int64_t value) {
    // Each call stands for a plan that could stop here, so partial plans are recorded too, not
    // only those that cut everything.
    if (cut > most_cut || (cut == most_cut && value < most_cut_value)) {
      most_cut = cut;
      most_cut_value = value;
    }
    // With nothing left no further pattern can fit, since each holds at least one piece.
    if (std::all_of(left_.begin(), left_.end(), [](std::int32_t q) { return q == 0; })) {
      if (best_full < 0 || value < best_full) best_full = value;
      return;
    }
    for (std::size_t p = from; p < patterns_.size(); ++p) {
      const JobStep& pattern = patterns_[p];
      const std::size_t k = static_cast<std::size_t>(pattern.stock);
      bool fits = left_bars_[k] > 0;
      // A pattern may not hold more pieces of a part than are left, so no plan here cuts too many.
      for (std::size_t i = 0; i < left_.size() && fits; ++i) fits = pattern.pieces[i] <= left_[i];
      if (!fits) continue;
      std::int64_t length = 0;
      for (std::size_t i = 0; i < left_.size(); ++i) {
        left_[i] -= pattern.pieces[i];
        length += pattern.pieces[i] * job_.parts[i].length.hundredths();
      }
      --left_bars_[k];
      const StockRow& row = job_.stock[k];
      // Passing p and not p + 1 lets the same pattern be used for another bar.
      Visit(p, cut + length,
            value + (job_.method == Method::A ? row.price.value_or(Money(0)).hundredths()
                                              : row.length.hundredths()));
      // The bar and the pieces are given back so that the next pattern starts from the same state
      // as this one did.
      ++left_bars_[k];
      for (std::size_t i = 0; i < left_.size(); ++i) left_[i] += pattern.pieces[i];
    }
  }

  const Job& job_;
  std::vector<JobStep> patterns_;
  std::vector<std::int32_t> left_, left_bars_;
};

// Parts of 100 to 900 beside bars of 500 to 2000, some with few or none on hand, give jobs that
// can be cut in full and jobs that cannot. The standard does not fix the numbers
// uniform_int_distribution draws, so another library may give other jobs from the same seed; the
// order of the draws matters as well.
Job TinyJob(std::mt19937& random) {
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = uniform(0, 1) == 0 ? Method::A : Method::B;
  job.saw_cut = NearestLength(uniform(0, 1) == 0 ? 0 : uniform(1, 800) / 100.0);
  if (uniform(0, 1) == 0) {
    job.trim = {NearestLength(uniform(0, 2000) / 100.0), NearestLength(uniform(0, 2000) / 100.0)};
  }
  job.min_offcut = NearestLength(uniform(0, 1) == 0 ? 0 : uniform(50, 400));
  const int stock_rows = uniform(1, 3);
  for (int k = 0; k < stock_rows; ++k) {
    StockRow row;
    row.length = NearestLength(uniform(500, 2000));
    row.price = NearestMoney(uniform(0, 4) == 0 ? 0 : uniform(100, 5000) / 100.0);
    if (uniform(0, 2) != 0) row.on_hand = uniform(0, 3);
    job.stock.push_back(row);
  }
  const int part_rows = uniform(2, 3);
  for (int i = 0; i < part_rows; ++i) {
    // Two rows ask for up to 4 pieces each and three rows for up to 3, which keeps the enumeration
    // small: at most 5 * 5 = 25 or 4 * 4 * 4 = 64 sets of counts per stock row.
    job.parts.push_back(
        {NearestLength(uniform(10000, 90000) / 100.0), uniform(1, part_rows == 2 ? 4 : 3), ""});
  }
  return job;
}

TEST(FirstPlan, NeverBeatsEveryPlanOfATinyJob) {
  std::mt19937 random(19);
  int full = 0, short_of_stock = 0;
  for (int n = 0; n < 400; ++n) {
    const Job job = TinyJob(random);
    SCOPED_TRACE("job " + std::to_string(n));
    const Enumeration all(job);
    const JobPlan plan = FirstPlan(job);
    ASSERT_EQ(CheckJobSteps(job, plan.steps, true), "");
    const std::int64_t value = ValueOf(job, plan.steps), cut = CutLength(job, plan.steps);
    EXPECT_LE(cut, all.most_cut);
    // A plan may fall short where a better one would cut everything, so a short plan is only
    // checked for listing something uncut; the comparisons of value below need a full plan.
    if (plan.status == JobStatus::StockShort) {
      ++short_of_stock;
      EXPECT_GT(std::accumulate(plan.uncut.begin(), plan.uncut.end(), 0), 0);
      continue;
    }
    ++full;
    ASSERT_GE(all.best_full, 0) << "a plan cuts everything where no plan can";
    EXPECT_EQ(CheckJobSteps(job, plan.steps, false), "");
    EXPECT_GE(value, all.best_full);
    // The bound must hold for the best plan, not just for the one returned, which is the stricter
    // test.
    EXPECT_LE(NearestHundredths(plan.lower_bound), all.best_full);
    if (plan.status == JobStatus::Proven) {
      EXPECT_EQ(value, all.best_full);
    }
  }
  // The seed gives jobs of both kinds.
  EXPECT_GT(full, 0);
  EXPECT_GT(short_of_stock, 0);
}

TEST(FirstPlan, CutsTheMostLengthOnHandOfTinyJobs) {
  std::mt19937 random(91);
  for (int n = 0; n < 400; ++n) {
    Job job = TinyJob(random);
    // Rows without a limit get one bar, so each row can run out and more of the jobs end up short.
    for (StockRow& row : job.stock) row.on_hand = row.on_hand.value_or(1);
    SCOPED_TRACE("job " + std::to_string(n));
    const Enumeration all(job);
    const JobPlan plan = FirstPlan(job);
    ASSERT_EQ(CheckJobSteps(job, plan.steps, true), "");
    // The construction is a heuristic here: never more than the most, and cut in full where the
    // plan says so.
    EXPECT_LE(CutLength(job, plan.steps), all.most_cut);
    // Only this direction is required: if no plan cuts everything the status must say so, but a
    // short status does not prove that no full plan exists.
    if (all.best_full < 0) {
      EXPECT_EQ(plan.status, JobStatus::StockShort);
    }
    if (plan.status != JobStatus::StockShort) {
      EXPECT_EQ(CheckJobSteps(job, plan.steps, false), "");
    }
    // Each piece asked for is either cut or listed as uncut. A piece lost or counted twice would
    // break the sum.
    EXPECT_EQ(CutLength(job, plan.steps) + UncutLength(job, plan), all.total);
  }
}

// Jobs the checks refuse still get a plan: what can be cut is, the rest is listed uncut.
TEST(FirstPlan, PlansJobsTheChecksRefuseWithoutFailing) {
  struct OddJob {
    const char* name;
    Job job;
    std::vector<std::int64_t> uncut;
  };
  // A saw cut wider than the bar still allows one piece per bar, so four pieces of 300 leave
  // nothing uncut. Pieces of no length are listed as uncut, all 5 of them, while the 300 beside
  // them is cut.
  const std::vector<OddJob> jobs = {
      {"no stock", MakeJob(Method::B, {}, {{300, 2}}), {2}},
      {"no parts", MakeJob(Method::B, {{1000}}, {}), {}},
      {"no bars on hand", MakeJob(Method::B, {{1000, std::nullopt, 0}}, {{300, 2}}), {2}},
      {"a part of no length", MakeJob(Method::B, {{1000}}, {{0, 5}, {300, 1}}), {5, 0}},
      {"a quantity of none", MakeJob(Method::B, {{1000}}, {{300, 0}}), {0}},
      {"trims longer than the bar", MakeJob(Method::B, {{1000}}, {{300, 1}}, 0, {600, 600}), {1}},
      {"a saw cut wider than the bar", MakeJob(Method::B, {{1000}}, {{300, 4}}, 2000), {0}},
      {"prices missing under Method A", MakeJob(Method::A, {{1000}, {500, 3}}, {{300, 4}}), {0}},
  };
  for (const OddJob& odd : jobs) {
    SCOPED_TRACE(odd.name);
    const JobPlan plan = FirstPlan(odd.job);
    EXPECT_EQ(CheckJobSteps(odd.job, plan.steps, true), "");
    EXPECT_EQ(plan.uncut, odd.uncut);
  }
}

TEST(FirstPlan, FillsALongBarWithPiecesOfManyRows) {
  std::vector<Part> parts;
  // Lengths from 10 to 14.99 add up to 6247.5, and 500 cuts of 0.5 add 250 at most, so one bar of
  // 12000 holds them all. No plan can use fewer, hence the proven status.
  for (int i = 0; i < 500; ++i) parts.push_back({10 + i / 100.0, 1});
  const Job job = MakeJob(Method::B, {{12000}}, parts, 0.5);
  const JobPlan plan = FirstPlan(job);
  EXPECT_EQ(plan.bars_used, std::vector<std::int64_t>{1});
  EXPECT_EQ(plan.status, JobStatus::Proven);
}

TEST(FirstPlan, PlansALargeJobInFull) {
  std::mt19937 random(7);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Job job;
  job.method = Method::A;
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  for (int k = 0; k < 100; ++k) {
    StockRow row;
    // The first 90 rows are free bars with 1 to 5 on hand; the last ten run from 6000 to 10500 and
    // can be bought without limit. The longest part is 4000 and the trims take 20, so each piece
    // fits a row to buy and the stock cannot fall short.
    row.length = NearestLength(k < 90 ? uniform(50000, 700000) / 100.0 : 6000 + 500 * (k - 90));
    row.price = NearestMoney(k < 90 ? 0 : row.length.ToDouble() * 0.005);
    if (k < 90) row.on_hand = uniform(1, 5);
    job.stock.push_back(row);
  }
  for (int i = 0; i < 1000; ++i)
    job.parts.push_back({NearestLength(uniform(5000, 400000) / 100.0), uniform(1, 60), ""});
  const JobPlan plan = FirstPlan(job);
  EXPECT_EQ(CheckJobSteps(job, plan.steps, false), "");
  EXPECT_NE(plan.status, JobStatus::StockShort);
  EXPECT_LE(plan.lower_bound, plan.totals.cost.ToDouble());
}

}  // namespace
}  // namespace tresvane
