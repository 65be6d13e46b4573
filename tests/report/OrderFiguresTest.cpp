// The figures of an order's plan as the command-line solver prints them: a section per material
// and the totals of all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "OrderFixture.h"
#include "report/JobFigures.h"
#include "report/OrderFigures.h"

namespace tresvane {
namespace {

using testing::SmallJob;
using testing::SmallSteps;
using testing::TwoMaterialOrder;
using testing::TwoMaterialPlan;

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The section of each material is its own figures under a heading that names it; the totals add
// up both, the bars on hand apart from those to buy, and the remnants of the frame alone.
TEST(OrderFiguresTest, ASectionPerMaterialThenTheTotals) {
  const Order order = TwoMaterialOrder();
  EXPECT_EQ(Text(OrderFigureLines(order, TwoMaterialPlan(order))),
            "Job: Order 114\n"
            "Material 1 of 2: Frame 70 white\n"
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
            "Saw cuts: 14\n"
            "Material 2 of 2: Steel 30x20\n"
            "Method A, saw cut 3, trims 0 and 0, every offcut scrap\n"
            "Status: proven best\n"
            "Bars to use:\n"
            "  stock row 1, 3000: 2 of 2 on hand\n"
            "  stock row 2 (6 m steel), 6000: 1\n"
            "Cost: 45\n"
            "Length used: 12000\n"
            "Parts length: 7000\n"
            "Scrap: 4985\n"
            "Remnants to keep: none\n"
            "Saw cuts: 15\n"
            "Totals of the 2 materials:\n"
            "Status: proven best\n"
            "Bars to use: 7 (3 on hand, 4 to buy)\n"
            "Cost: 75\n"
            "Length used: 15600\n"
            "Parts length: 8800\n"
            "Scrap: 5109\n"
            "Remnants to keep: 1662 in 3 offcuts\n"
            "Saw cuts: 29\n");
}

// The order is proven only when every material is and stock short when any is; its bound is the
// sum of the materials' only while they are solved by one method, so in one unit.
TEST(OrderFiguresTest, TheOrdersStatusComesOfEveryMaterials) {
  const struct {
    const char* name;
    std::function<void(Order&, OrderPlan&)> change;
    std::string status;
  } cases[] = {
      {"every material proven", [](Order&, OrderPlan&) {}, "Status: proven best"},
      {"one best found, by one method",
       [](Order&, OrderPlan& plan) {
         plan.materials[1].status = JobStatus::BestFound;
         plan.materials[1].lower_bound = 44.25;
         plan.materials[1].stopped_by = StopReason::TimeLimit;
       },
       "Status: best found; no plan costs less than 74.25 (stopped at the time limit)"},
      {"both best found under Method B",
       [](Order& order, OrderPlan& plan) {
         order.method = Method::B;
         for (JobPlan& p : plan.materials) p.status = JobStatus::BestFound;
         plan.materials[0].lower_bound = 3512.5;
         plan.materials[1].lower_bound = 11000;
         plan.materials[1].stopped_by = StopReason::WorkLimit;
       },
       "Status: best found; no plan uses less length than 14512.5"},
      {"materials of two methods have no bound of the order",
       [](Order& order, OrderPlan& plan) {
         order.materials[1].own.method = Method::B;
         plan.materials[1].status = JobStatus::BestFound;
         plan.materials[1].lower_bound = 11000;
       },
       "Status: best found"},
      {"stock short in one material, best found in the other",
       [](Order&, OrderPlan& plan) {
         plan.materials[0].status = JobStatus::BestFound;
         plan.materials[1].status = JobStatus::StockShort;
         plan.materials[1].uncut = {2};
       },
       "Status: stock short, 2 pieces left uncut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = TwoMaterialOrder();
    OrderPlan plan = TwoMaterialPlan(order);
    c.change(order, plan);
    const std::vector<std::string> lines = OrderFigureLines(order, plan);
    const auto totals = std::find(lines.begin(), lines.end(), "Totals of the 2 materials:");
    ASSERT_NE(totals, lines.end());
    ASSERT_NE(totals + 1, lines.end());
    EXPECT_EQ(totals[1], c.status);
  }
}

// A plain job prints its figures as it always has; an order without prices says so once.
TEST(OrderFiguresTest, APlainJobPrintsItsOwnFigures) {
  const Job job = SmallJob();
  JobPlan plan = PlanOfSteps(job, SmallSteps());
  plan.status = JobStatus::Proven;
  EXPECT_EQ(OrderFigureLines(OrderOfJob(job), OrderPlan{{plan}}), JobFigureLines(job, plan));

  Order order = TwoMaterialOrder();
  for (Material& m : order.materials) {
    for (StockRow& row : m.stock) row.price.reset();
  }
  const std::string text = Text(OrderFigureLines(order, TwoMaterialPlan(order)));
  EXPECT_NE(text.find("Saw cuts: 15\nTotals of the 2 materials:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Cost: 0 (no stock row has a price)\nLength used: 15600\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tresvane
