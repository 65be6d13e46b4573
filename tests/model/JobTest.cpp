// A job as a value, and the main window's problem as one.

#include <gtest/gtest.h>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/PlanAsJob.h"

namespace tresvane {

// The words field by field, where a test shows them.
void PrintTo(const PlanWords& words, std::ostream* out) {
  *out << words.title << " | " << words.subtitle << " |";
  for (const auto& [label, figure] : words.totals) *out << " " << label << ": " << figure << ";";
  *out << " | " << words.saw_cut << " | " << words.reference << " | rows";
  for (const int row : words.stock_order) *out << " " << row;
  *out << " | offcuts";
  for (const double offcut : words.offcuts) *out << " " << offcut;
}

namespace {

// The main window's problem is a small job: its rows in order, unpriced rows without a price.
TEST(JobOfProblemTest, KeepsTheRowsAndTheirDecimals) {
  Problem problem;
  problem.stock = {{6.5f, 30.89f}, {3.f, 0.f}};
  problem.cuts = {{1.65f, 11}, {4.3f, 2}};
  problem.saw_cut = 0.3f;
  const Job job = JobOfProblem(problem, Method::B);
  EXPECT_EQ(job.method, Method::B);
  EXPECT_EQ(job.saw_cut, Length(0.3));
  ASSERT_EQ(job.stock.size(), 2U);
  EXPECT_EQ(job.stock[0], (StockRow{6.5, Money(30.89), std::nullopt, ""}));
  EXPECT_EQ(job.stock[1], (StockRow{3, std::nullopt, std::nullopt, ""}));
  ASSERT_EQ(job.parts.size(), 2U);
  EXPECT_EQ(job.parts[0], (PartRow{1.65, 11, ""}));
  EXPECT_EQ(job.parts[1], (PartRow{4.3, 2, ""}));
}

// The main window's plan as a job's plan and back is the plan itself: the same rows from 1, each
// bar's waste as its Find works it out (the saw cuts in it), and the footer's totals.
TEST(PlanAsJobTest, APlanOfTheProblemComesBackAsItWas) {
  const Problem problem{{{6.5f, 30.89f}, {3.f, 12.5f}}, {{1.65f, 3}, {2.9f, 1}}, 0.3f};
  Plan plan;
  plan.method = Method::A;
  plan.priced = true;
  plan.reference = "Job 114";
  plan.steps = {{1, 1, {2, 0}, 3.2f}, {2, 1, {1, 0}, 1.35f}, {2, 1, {0, 1}, 0.1f}};
  plan.totals = TotalsOfSteps(problem, Method::A, true, plan.steps);
  const JobPlan job_plan = JobPlanOfPlan(problem, plan);
  EXPECT_EQ(job_plan.steps, (std::vector<JobStep>{{0, 1, {2, 0}}, {1, 1, {1, 0}}, {1, 1, {0, 1}}}));
  EXPECT_EQ(PlanOfJobPlan(problem, Method::A, job_plan, plan), plan);
}

// What the drawing of the main window's plan says beyond the job's plan: its heading, the
// totals as the report gives them, the standard lengths longest first, each step's offcut as the
// Find works it out, and the saw cut and the reference note only where there are some.
TEST(PlanAsJobTest, TheWordsOfAPlanAreTheMainWindowsOwn) {
  const Problem sawn{{{3.f, 12.5f}, {6.5f, 30.89f}}, {{1.65f, 3}, {2.6f, 1}}, 0.3f};
  Plan greedy;
  greedy.method = Method::A;
  greedy.advanced = true;
  greedy.priced = true;
  greedy.reference = "Job 114";
  greedy.steps = {{1, 1, {1, 0}, 1.35f}, {2, 1, {2, 0}, 3.2f}, {1, 1, {0, 1}, 0.4f}};
  greedy.totals = TotalsOfSteps(sawn, Method::A, true, greedy.steps);
  Plan unpriced = greedy;
  unpriced.method = Method::B;
  unpriced.advanced = false;
  unpriced.priced = false;
  unpriced.reference.clear();
  Problem uncut = sawn;
  uncut.saw_cut = 0;
  const std::vector<int> longest_first = {1, 0};
  const struct {
    const char* name;
    const Problem& problem;
    const Plan& plan;
    std::string title;
    PlanWords words;
  } cases[] = {
      {"Method A with the Advanced search, a saw cut and a note",
       sawn,
       greedy,
       "Cutting plan",
       {"Cutting plan",
        "Method A with the Advanced search: least money wasted  ·  Saw cut 0.3",
        {{"Total cost", "55.89"},
         {"Material waste", "4.95 of 12.5 bought (39.60 %)"},
         {"Money waste", "22.51 (40.28 %)"},
         {"Method used", "AA  (with the Advanced search)"},
         {"Saw cut", "0.3"}},
        "0.3",
        "Job 114",
        longest_first,
        {1.05, 2.6, 0.1}}},
      {"the best possible schedule names no method",
       sawn,
       greedy,
       BestPossibleTitle,
       {BestPossibleTitle,
        "Least money wasted  ·  Saw cut 0.3",
        {{"Total cost", "55.89"},
         {"Material waste", "4.95 of 12.5 bought (39.60 %)"},
         {"Money waste", "22.51 (40.28 %)"},
         {"Method used", "O"},
         {"Saw cut", "0.3"}},
        "0.3",
        "Job 114",
        longest_first,
        {1.05, 2.6, 0.1}}},
      {"Method B without prices, a saw cut or a note",
       uncut,
       unpriced,
       "Cutting plan",
       {"Cutting plan",
        "Method B: least material wasted",
        {{"Material waste", "4.95 of 12.5 bought (39.60 %)"}, {"Method used", "B"}},
        "",
        "",
        longest_first,
        {1.35, 3.2, 0.4}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WordsOfPlan(row.problem, row.plan, row.title), row.words);
  }
}

// A bar of 6000 trimmed 10 at each end, saw cut 3, cut 2 × 1089 + 1 × 2000: room past the trims
// 5980, pieces and the cuts between them 4184, the cut before the offcut 3, offcut 1793.
TEST(JobPlanTest, FiguresOfABarWithTrimsSawCutsAndARemnant) {
  Job job;
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {{6000, Money(30.89), 4, "6 m bar"}};
  job.parts = {{1089, 4, "Mullion"}, {2000, 2, "Transom"}};
  const JobStep step{0, 2, {2, 1}};
  EXPECT_TRUE(StepFits(job, step));
  EXPECT_EQ(OffcutOfStep(job, step), Length(1793));
  const JobPlan plan = PlanOfSteps(job, {step});
  EXPECT_EQ(plan.bars_used, std::vector<std::int64_t>{2});
  EXPECT_EQ(plan.uncut, (std::vector<std::int64_t>{0, 0}));
  EXPECT_EQ(plan.remnants, (std::vector<Remnant>{{0, 1793, 2}}));
  // Used 12000 = parts 8356 + saw cuts 2 × 3 × 3 + trims 40 + remnants 3586.
  EXPECT_EQ(plan.totals, (JobTotals{61.78, 12000, 8356, 40, 3586, 18}));
  EXPECT_EQ(CheckJobSteps(job, {step}, false), "");
}

TEST(JobPlanTest, ChecksNameWhatIsWrong) {
  Job job;
  job.stock = {{100, std::nullopt, 1, ""}};
  job.parts = {{60, 2, ""}};
  struct Row {
    const char* name;
    std::vector<JobStep> steps;
    bool short_allowed;
    std::string expected;
  };
  const Row rows[] = {
      {"too full", {{0, 1, {2}}}, false, "step 1 does not fit its bar"},
      {"beyond on hand", {{0, 2, {1}}}, false, "stock row 1 used beyond its bars on hand"},
      {"short", {{0, 1, {1}}}, false, "part row 1 cut too seldom"},
      {"short allowed", {{0, 1, {1}}}, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CheckJobSteps(job, row.steps, row.short_allowed), row.expected);
  }
}

}  // namespace
}  // namespace tresvane
