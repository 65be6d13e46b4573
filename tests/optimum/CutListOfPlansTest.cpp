// The cut list of every plan the program makes: the first plan and the best plan of jobs, and the
// main window's Finds under both methods with their optimum. Its positions add up to the plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "GreedyFind.h"
#include "model/PlanAsJob.h"
#include "optimum/FirstPlan.h"
#include "optimum/JobOptimise.h"
#include "optimum/Optimise.h"
#include "report/CutList.h"
#include "report/LabelTexts.h"

namespace tresvane {
namespace {

using testing::GreedyFind;
using testing::TypedProblem;

// Changes the time cap and leaves the budget's other limits at their defaults. With ten minutes to
// spare those limits normally end the search, so the plans checked do not hang on the speed of the
// machine.
SearchBudget FarOffClock() {
  SearchBudget budget;
  budget.time_cap = std::chrono::minutes(10);
  return budget;
}

// Every step once, each bar's pieces those of its step, each piece its part's length from where
// the last ended plus a saw cut, the first at the trim, the last within the bar's usable length,
// and the offcut and its keeping as the plan has them.
void ExpectPositionsAddUp(const Job& job, const JobPlan& plan) {
  const CutList list = CutListOf(job, plan);
  const std::int64_t saw = JobHundredths(job.saw_cut);
  // Counts how often each step turns up. Groups may stand in another order than the steps, so they
  // are matched through group.step and not by position.
  std::vector<int> listed(plan.steps.size(), 0);
  std::int64_t cuts = 0;
  for (std::size_t g = 0; g < list.groups.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g + 1));
    const CutGroup& group = list.groups[g];
    // Guards the indexing below. A failed ASSERT leaves this helper alone; its caller carries on.
    ASSERT_LT(group.step, plan.steps.size());
    ++listed[group.step];
    const JobStep& step = plan.steps[group.step];
    EXPECT_EQ(group.stock, step.stock);
    EXPECT_EQ(group.bars, step.bars);
    EXPECT_EQ(group.length, JobHundredths(job.stock[static_cast<std::size_t>(step.stock)].length));
    std::vector<std::int32_t> pieces(job.parts.size(), 0);
    // Where the next piece has to start, in hundredths. With a trim of 10 and a saw cut of 3, a
    // first piece of 1089 runs from 1000 to 109900 and the second starts at 110200.
    std::int64_t next = JobHundredths(job.trim.start);
    for (const CutPiece& piece : group.pieces) {
      ASSERT_LT(piece.part, job.parts.size());
      ++pieces[piece.part];
      EXPECT_EQ(piece.start, next);
      EXPECT_EQ(piece.end - piece.start, JobHundredths(job.parts[piece.part].length));
      next = piece.end + saw;
    }
    EXPECT_EQ(pieces, step.pieces);
    // back() on an empty vector is undefined, so a group without pieces has to stop here.
    ASSERT_FALSE(group.pieces.empty());
    // Compares the end of the last piece and not next, which already has a saw cut added that the
    // bar need not have room for.
    EXPECT_LE(group.pieces.back().end, group.length - JobHundredths(job.trim.end));
    EXPECT_EQ(group.offcut, OffcutOfStep(job, step));
    // A remnant must match in stock row as well as length, since bars of two rows can leave
    // offcuts of the same length.
    const bool kept =
        std::any_of(plan.remnants.begin(), plan.remnants.end(), [&](const Remnant& r) {
          return r.stock == step.stock && JobHundredths(r.length) == group.offcut;
        });
    EXPECT_EQ(group.remnant, kept);
    // A group's cuts are those of one bar, so they count once for each of its bars.
    cuts += static_cast<std::int64_t>(group.cuts) * group.bars;
  }
  for (std::size_t s = 0; s < plan.steps.size(); ++s) EXPECT_EQ(listed[s], 1) << "step " << s;
  EXPECT_EQ(list.cuts, cuts);
  EXPECT_LE(list.stop_settings, list.plan_order_settings);
}

// One label per piece the plan cuts and one per bar that leaves a remnant.
void ExpectOneLabelEach(const Job& job, const JobPlan& plan) {
  const CutList list = CutListOf(job, plan);
  std::int64_t pieces = 0, remnants = 0, piece_labels = 0, remnant_labels = 0;
  // A step's pieces are per bar: 5 pieces on 2 bars need 10 labels.
  for (const JobStep& step : plan.steps) {
    for (const std::int32_t n : step.pieces) pieces += static_cast<std::int64_t>(n) * step.bars;
  }
  for (const Remnant& r : plan.remnants) remnants += r.count;
  // The conditional yields the counter itself, so += adds to the one chosen; a label that is not
  // of kind Piece counts as a remnant's.
  for (const LabelText& label : LabelTextsOf(job, list, "04-Jan-2027")) {
    (label.kind == LabelText::Kind::Piece ? piece_labels : remnant_labels) += 1;
  }
  EXPECT_EQ(piece_labels, pieces);
  EXPECT_EQ(remnant_labels, remnants);
}

void ExpectCutListOfPlan(const Job& job, const JobPlan& plan) {
  ExpectPositionsAddUp(job, plan);
  ExpectOneLabelEach(job, plan);
}

struct JobCase {
  const char* name;
  Job job;
};

// Has both trims, a saw cut, a least offcut and a limited stock row at price 0 beside the bars to
// buy. Short() starts from this job, so a change here reaches that case too.
Job Windows() {
  Job job;
  job.name = "Windows";
  job.saw_cut = 3;
  job.trim = {10, 10};
  job.min_offcut = 500;
  job.stock = {{6000, 30.89, std::nullopt, "6 m bar"}, {2400, 0.0, 3, "Offcuts"}};
  job.parts = {{1089, 14, "Mullion W3"}, {1200, 6, "Transom"}, {640, 9, "Sill"}, {450, 4, ""}};
  return job;
}

// Method B with no prices. Lengths run from 250 to 2097.75 in steps that stay within two decimals,
// and the quantities repeat 1, 3, 5, 2, 4, which makes 60 pieces.
Job ManyParts() {
  Job job;
  job.name = "Twenty parts";
  job.method = Method::B;
  job.saw_cut = 4.5;
  job.trim = {12.5, 0};
  job.min_offcut = 300;
  job.stock = {{6500, std::nullopt, std::nullopt, "Tube 6.5"}, {3000, std::nullopt, 4, "Short"}};
  for (int i = 0; i < 20; ++i) {
    job.parts.push_back({250.0 + 97.25 * i, 1 + (i * 7) % 5, "P" + std::to_string(i + 1)});
  }
  return job;
}

// Saw cut, trims, least offcut and method stay at the defaults of Job.
Job Unnamed() {
  Job job;
  job.stock = {{12, 10.0, std::nullopt, ""}};
  job.parts = {{5, 3, ""}, {3.5, 4, ""}, {2.25, 5, ""}};
  return job;
}

// The parts add up to 30006 and the four bars to 9600, so no plan can cut them all. The checks
// therefore compare the cut list with the plan's pieces and not with the quantities asked for.
Job Short() {
  Job job = Windows();
  job.name = "Stock short";
  job.stock = {{2400, 10.0, 4, "Offcuts"}};
  return job;
}

std::vector<JobCase> Jobs() {
  return {{"windows with trims, saw cut and remnants", Windows()},
          {"twenty parts, a start trim only", ManyParts()},
          {"no names, no saw cut", Unnamed()},
          {"stock short", Short()}};
}

TEST(CutListOfPlans, JobPlansAddUp) {
  for (const JobCase& row : Jobs()) {
    SCOPED_TRACE(row.name);
    // This plan is checked itself and is then the start handed to OptimiseJob.
    const JobPlan first = FirstPlan(row.job);
    {
      SCOPED_TRACE("first plan");
      ExpectCutListOfPlan(row.job, first);
    }
    SCOPED_TRACE("best plan");
    ExpectCutListOfPlan(row.job, OptimiseJob(row.job, first, FarOffClock()));
  }
}

struct ProblemCase {
  const char* name;
  TypedProblem problem;
  float saw_cut;
};

TEST(CutListOfPlans, MainWindowPlansAddUp) {
  const std::vector<ProblemCase> table = {
      {"steel 6 and 12 m",
       {{{"6", "64.18"}, {"12", "123.29"}},
        {{"4.76", "4"}, {"4.46", "25"}, {"2.03", "9"}, {"1.83", "14"}}},
       0.f},
      {"aluminium with a saw cut",
       {{{"6000", "30.89"}, {"6500", "33.46"}}, {{"1089", "14"}, {"640", "9"}, {"450", "4"}}},
       3.f},
  };
  for (const ProblemCase& row : table) {
    for (const Method method : {Method::A, Method::B}) {
      SCOPED_TRACE(std::string(row.name) + (method == Method::A ? ", Method A" : ", Method B"));
      // The saw cut is passed beside the typed texts, since the problem's table does not hold it.
      const SolvedFind found = GreedyFind(row.problem, method, false, row.saw_cut);
      // A plan without steps would give the checks nothing to compare, so they could pass without
      // testing anything.
      ASSERT_FALSE(found.plan.steps.empty());
      // Made from the problem that was solved, because the steps of both plans refer to stock and
      // parts by index and the job's rows have to match them.
      const Job job = JobOfProblem(found.problem, method);
      {
        SCOPED_TRACE("greedy");
        ExpectCutListOfPlan(job, JobPlanOfPlan(found.problem, found.plan));
      }
      SCOPED_TRACE("optimum");
      // The search starts from the greedy plan, and its result is checked against the same job.
      const Optimum best = Optimise(found.problem, method, found.plan, FarOffClock());
      ExpectCutListOfPlan(job, JobPlanOfPlan(found.problem, best.plan));
    }
  }
}

}  // namespace
}  // namespace tresvane
