// The figures of a job's plan as the command-line solver prints them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JobFixture.h"
#include "report/JobFigures.h"

namespace tresvane {
namespace {

using testing::SmallJob;
using testing::SmallSteps;

// Ends every line with a newline, the last included, so that a search for text with "\n" after it
// also checks that the line stops there.
std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The figures account for the whole length used: 1800 of parts + 124 of scrap + 1662 of remnants +
// 14 of saw cuts = 3600. Scrap is the offcut of 84 plus 10 of trims on each of 4 bars, and the saw
// cuts are 7 of width 2, one past each piece.
TEST(JobFiguresTest, ProvenPlanWithRemnants) {
  const Job job = SmallJob();
  JobPlan plan = PlanOfSteps(job, SmallSteps());
  plan.status = JobStatus::Proven;
  plan.lower_bound = 30;
  EXPECT_EQ(Text(JobFigureLines(job, plan)),
            "Job: Rack test\n"
            "Method A, saw cut 2, trims 5 and 5, offcuts from 100 kept\n"
            "Status: proven best\n"
            "Bars to use:\n"
            "  stock row 1 (Bar), 1000: 3\n"
            "  stock row 2 (Offcut), 600: 1 of 1 on hand\n"
            "Cost: 30\n"
            "Length used: 3600\n"
            "Parts length: 1800\n"
            "Scrap: 124\n"
            "Remnants to keep: 1662 in 3 offcuts\n"
            "  2 \u00d7 738 from stock row 1 (Bar)\n"
            "  1 \u00d7 186 from stock row 2 (Offcut)\n"
            "Saw cuts: 14\n");
}

// The bound is in money under Method A and in length under Method B, rounded as every figure.
TEST(JobFiguresTest, BestFoundNamesItsBoundAndWhyItStopped) {
  Job job = SmallJob();
  JobPlan plan = PlanOfSteps(job, SmallSteps());
  plan.status = JobStatus::BestFound;
  // Printed as 30, since figures are rounded to two decimals.
  plan.lower_bound = 29.996;
  plan.stopped_by = StopReason::TimeLimit;
  EXPECT_EQ(JobFigureLines(job, plan)[2],
            "Status: best found; no plan costs less than 30 (stopped at the time limit)");
  job.method = Method::B;
  plan.lower_bound = 3512.5;
  // Unlike the time limit, the work limit adds no remark to the status line.
  plan.stopped_by = StopReason::WorkLimit;
  const std::vector<std::string> lines = JobFigureLines(job, plan);
  EXPECT_EQ(lines[1], "Method B, saw cut 2, trims 5 and 5, offcuts from 100 kept");
  EXPECT_EQ(lines[2], "Status: best found; no plan uses less length than 3512.5");
}

TEST(JobFiguresTest, StockShortNamesThePiecesLeftUncut) {
  Job job = SmallJob();
  // Quantities are raised before the plan is made, so that its uncut pieces are counted against
  // them: 2 rails and 1 peg make the 3 of the status line.
  job.parts[0].quantity = 6;  // two rails more than the plan cuts
  job.parts[2].quantity = 2;
  job.min_offcut = 0;
  // With no price on any row the cost is still printed, as 0 with the reason beside it.
  for (StockRow& row : job.stock) row.price.reset();
  JobPlan plan = PlanOfSteps(job, SmallSteps());
  plan.status = JobStatus::StockShort;
  const std::string text = Text(JobFigureLines(job, plan));
  EXPECT_NE(text.find("Status: stock short, 3 pieces left uncut\n"), std::string::npos);
  EXPECT_NE(text.find("every offcut scrap\n"), std::string::npos);
  EXPECT_NE(text.find("Cost: 0 (no stock row has a price)\n"), std::string::npos);
  EXPECT_NE(text.find("Remnants to keep: none\n"), std::string::npos);
  EXPECT_TRUE(
      text.ends_with("Left uncut:\n"
                     "  part row 1 (Rail), 300: 2 pieces of 6\n"
                     "  part row 3 (Peg), 100: 1 piece of 2\n"));
}

}  // namespace
}  // namespace tresvane
