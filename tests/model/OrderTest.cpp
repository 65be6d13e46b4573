/*
 * Checks how an order made of one or more materials is split into single jobs, validated and
 * summed up. SmallJob is the base fixture: OrderOfJob wraps it as an order with one material, and
 * the tests then rename that material or append others. JobOfMaterial goes the other way, merging
 * a material's own settings with the order's. Problems are expected as exact text in a fixed
 * order, so a change of wording or of sequence fails here.
 */
#include <gtest/gtest.h>

#include "model/JobChecks.h"
#include "model/Order.h"
#include "model/OrderChecks.h"
#include "model/OrderPlan.h"

namespace tresvane {
namespace {

Job SmallJob() {
  Job job;
  job.name = "Order 114";
  job.method = Method::B;
  job.saw_cut = Length(3.2);
  job.trim = {Length(10), Length(5)};
  job.min_offcut = Length(500);
  job.time_limit = 4;
  job.stock = {{Length(6000), Money(30.5), 2, "6 m bar"}};
  job.parts = {{Length(1089), 14, "Mullion"}};
  return job;
}

TEST(OrderTest, PlainJobRoundTripsAndKeepsItsVersion) {
  const Job job = SmallJob();
  Order order = OrderOfJob(job);
  EXPECT_EQ(JobOfMaterial(order, 0), job);
  EXPECT_TRUE(IsPlainJob(order));
  EXPECT_EQ(WrittenVersion(order), PlainJobVersion);

  // Naming the sole material is enough to end the plain form, and the job taken out is then called
  // "Frame", not "Order 114".
  order.materials[0].name = "Frame";
  EXPECT_EQ(WrittenVersion(order), MaterialsJobVersion);
  EXPECT_EQ(JobOfMaterial(order, 0).name, "Frame");

  // The content is still plain here; the version the order carries keeps it from being written in
  // the older form.
  Order read_as_two = OrderOfJob(job);
  read_as_two.version = MaterialsJobVersion;
  EXPECT_EQ(WrittenVersion(read_as_two), MaterialsJobVersion);
}

TEST(OrderTest, MaterialSettingsOverrideTheOrdersOnlyWhereSet) {
  Order order = OrderOfJob(SmallJob());
  order.materials[0].name = "Frame";
  // An own setting left as nullopt falls back to the order's, while Length(0) counts as set: the
  // smallest offcut becomes 0, not the order's 500.
  order.materials.push_back({"Steel", {Method::A, Length(4.2), std::nullopt, Length(0)}, {}, {}});
  const Job steel = JobOfMaterial(order, 1);
  EXPECT_EQ(steel.method, Method::A);
  EXPECT_EQ(steel.saw_cut, Length(4.2));
  EXPECT_EQ(steel.trim, order.trim);
  EXPECT_EQ(steel.min_offcut, Length(0));
  EXPECT_EQ(steel.time_limit, order.time_limit);
  EXPECT_FALSE(OneMethod(order));
  EXPECT_EQ(FindMaterial(order, "Steel"), 1u);
  EXPECT_EQ(FindMaterial(order, "steel"), std::nullopt);
}

TEST(OrderTest, ProblemsNameTheirMaterial) {
  Order order = OrderOfJob(SmallJob());
  order.materials[0].name = "Frame";
  // The row of 7000 exceeds the 5985 that a 6000 bar leaves after the inherited trims of 10 and 5.
  order.materials.push_back(
      {"Frame", {}, {{Length(6000), Money(1), {}, ""}}, {{Length(7000), 1, ""}}});
  const std::vector<std::string> problems = OrderProblems(order);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "material 2: another material is named 'Frame'");
  EXPECT_TRUE(problems[1].starts_with("Frame: part row 1: ")) << problems[1];

  // A plain job's problems read as they always have.
  Job bad = SmallJob();
  bad.parts[0].quantity = 0;
  EXPECT_EQ(OrderProblems(OrderOfJob(bad)), JobProblems(bad));
}

// What is the order's is told once; what spoils one material's solve, led by the material, in the
// words of a material.
TEST(OrderTest, ProblemsOfTheOrderAreToldOnceAndAMaterialsByIt) {
  Order order = OrderOfJob(SmallJob());
  order.name = "Order \xFF";
  order.time_limit = 0;
  order.saw_cut = Length(1000);
  order.materials[0].name = "Frame";
  order.materials.push_back({"", {}, {{Length(6000), Money(1), {}, "Bar"}}, {}});
  order.materials.push_back({"Steel \xFF", {}, {}, {{Length(100), 1, ""}}});
  // Its own saw cut shields the third material from the order's 1000, which is reported for the
  // other two only. Materials with an empty or unreadable name are called by number, counted from
  // 1.
  order.materials[2].own.saw_cut = Length(2);
  const std::vector<std::string> expected = {
      "job: the name is not UTF-8 text",
      "time limit: 0 is out of range (0.01 to 3600, two decimals)",
      "Frame: saw cut: 1000 is out of range (0 to 999.99, two decimals)",
      "material 2: the material has no name",
      "material 2: saw cut: 1000 is out of range (0 to 999.99, two decimals)",
      "material 2: the material has no part rows",
      "material 3: the name is not UTF-8 text",
      "material 3: the material has no stock rows",
  };
  EXPECT_EQ(OrderProblems(order), expected);
  EXPECT_EQ(MaterialStockRowName(order, 1, 0), "material 2: stock row 1 (Bar)");
  EXPECT_EQ(MaterialPartRowName(order, 0, 0), "Frame: part row 1 (Mullion)");
  EXPECT_EQ(MaterialPartRowName(OrderOfJob(SmallJob()), 0, 0), "part row 1 (Mullion)");
}

TEST(OrderTest, PlanStatusAndSums) {
  JobPlan a, b;
  a.status = JobStatus::Proven;
  a.lower_bound = 10.1;
  a.totals.cost = Money(10.1);
  b.status = JobStatus::BestFound;
  b.stopped_by = StopReason::WorkLimit;
  b.lower_bound = 0.2;
  b.totals.cost = Money(0.25);
  Order order = OrderOfJob(SmallJob());
  // Two materials, to match the two plans summed below.
  order.materials.push_back(order.materials[0]);
  EXPECT_EQ(OrderStatus({{a, a}}), JobStatus::Proven);
  EXPECT_EQ(OrderStatus({{a, b}}), JobStatus::BestFound);
  EXPECT_EQ(OrderStoppedBy({{a, b}}), StopReason::WorkLimit);
  // One material short of stock decides the whole order's status, even beside a proven one.
  b.status = JobStatus::StockShort;
  EXPECT_EQ(OrderStatus({{a, b}}), JobStatus::StockShort);
  EXPECT_EQ(OrderTotals({{a, b}}).cost, Money(10.35));
  // Plain double addition of 10.1 and 0.2 lands just below 10.3, so this exact comparison needs a
  // decimal or rounded sum.
  EXPECT_EQ(OrderLowerBound(order, {{a, b}}), 10.3);
  // The first material still follows Method B, so the bounds measure different things and have no
  // common sum.
  order.materials[1].own.method = Method::A;
  EXPECT_EQ(OrderLowerBound(order, {{a, b}}), std::nullopt);
}

}  // namespace
}  // namespace tresvane
