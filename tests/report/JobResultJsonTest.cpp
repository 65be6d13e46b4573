// The plan of a job as the "result" of its document.

#include <gtest/gtest.h>

#include <cstddef>

#include "JobFixture.h"
#include "report/JobResultJson.h"

namespace tresvane {
namespace {

using testing::SmallJob;
using testing::SmallSteps;

TEST(JobResultJsonTest, SmallPlanIsTheWholeResult) {
  const Job job = SmallJob();
  JobPlan plan = PlanOfSteps(job, SmallSteps());
  plan.status = JobStatus::BestFound;
  plan.lower_bound = 29.996;
  plan.stopped_by = StopReason::WorkLimit;
  EXPECT_EQ(JobResultJson(job, plan).dump(),
            R"({"solved_for":"b1808899f6fa3db1","status":"best found","steps":[)"
            R"({"stock":0,"bars":1,"pieces":[{"part":0,"count":3}],"offcut":84,"waste":100,)"
            R"("remnant":false},)"
            R"({"stock":0,"bars":2,"pieces":[{"part":1,"count":1}],"offcut":738,"waste":750,)"
            R"("remnant":true},)"
            R"({"stock":1,"bars":1,"pieces":[{"part":0,"count":1},{"part":2,"count":1}],)"
            R"("offcut":186,"waste":200,"remnant":true}],)"
            R"("bars_used":[3,1],"uncut":[0,0,0],)"
            R"("remnants":[{"stock":0,"length":738,"count":2},{"stock":1,"length":186,"count":1}],)"
            R"("totals":{"cost":30,"length_used":3600,"parts_length":1800,"scrap":124,)"
            R"("remnant_length":1662,"saw_cuts":14},)"
            R"("lower_bound":30,"stopped_by":"work_limit",)"
            R"("cut_list":[)"
            R"({"stock":0,"bars":1,"pieces":[{"part":0,"start":5,"end":305},)"
            R"({"part":0,"start":307,"end":607},{"part":0,"start":609,"end":909}],)"
            R"("offcut":84,"remnant":false},)"
            R"({"stock":1,"bars":1,"pieces":[{"part":0,"start":5,"end":305},)"
            R"({"part":2,"start":307,"end":407}],"offcut":186,"remnant":true},)"
            R"({"stock":0,"bars":2,"pieces":[{"part":1,"start":5,"end":255}],)"
            R"("offcut":738,"remnant":true}]})");
}

// Figures with decimals are rounded to two, and an offcut exactly at the minimum is kept.
TEST(JobResultJsonTest, DecimalsAndTheRemnantAtTheMinimum) {
  Job job = SmallJob();
  job.saw_cut = 0.35;
  job.trim = {3.35, 5};
  // 1000 - 8.35 - 250 - 0.35 = 741.3 left past the piece and its parting cut.
  job.min_offcut = 741.3;
  const JobPlan plan = PlanOfSteps(job, {{0, 1, {0, 1, 0}}, {0, 1, {0, 1, 0}}});
  const nlohmann::ordered_json result = JobResultJson(job, plan);
  EXPECT_EQ(result["steps"][0]["offcut"].dump(), "741.3");
  EXPECT_EQ(result["steps"][0]["waste"].dump(), "750");
  EXPECT_EQ(result["steps"][0]["remnant"], true);
  EXPECT_EQ(result["totals"]["saw_cuts"].dump(), "0.7");
  EXPECT_EQ(result["status"], "best found");
  for (const auto& [status, name] :
       {std::pair{JobStatus::Proven, "proven"}, std::pair{JobStatus::StockShort, "stock short"}}) {
    EXPECT_EQ(JobStatusName(status), name);
  }
}

// Two materials of the small job: "Rack" as it is, "Sash" with its own saw cut and the offcut
// taken away, cut in two steps.
Order TwoMaterials() {
  Order order = OrderOfJob(SmallJob());
  order.version = MaterialsJobVersion;
  order.materials[0].name = "Rack";
  Material sash = order.materials[0];
  sash.name = "Sash";
  sash.own.saw_cut = Length(3);
  sash.stock.pop_back();
  sash.parts = {{300, 3, "Rail"}};
  order.materials.push_back(sash);
  return order;
}

OrderPlan TwoPlans(const Order& order) {
  OrderPlan plan{{PlanOfSteps(JobOfMaterial(order, 0), SmallSteps()),
                  PlanOfSteps(JobOfMaterial(order, 1), {{0, 1, {3}}})}};
  plan.materials[0].status = JobStatus::Proven;
  plan.materials[0].lower_bound = 30;
  plan.materials[0].stopped_by = StopReason::Proven;
  plan.materials[1].status = JobStatus::BestFound;
  plan.materials[1].lower_bound = 9.99;
  plan.materials[1].stopped_by = StopReason::TimeLimit;
  return plan;
}

// The order's own members sum its materials' and each material's result is its job's, stamped
// and indexed as a job's; the bound has no sum when the materials are solved by different methods.
TEST(JobResultJsonTest, AnOrderOfMaterialsSumsTheirResults) {
  Order order = TwoMaterials();
  const OrderPlan plan = TwoPlans(order);
  nlohmann::ordered_json result = OrderResultJson(order, plan);
  ASSERT_EQ(result["materials"].size(), 2u);
  for (std::size_t m = 0; m < 2; ++m) {
    EXPECT_EQ(result["materials"][m], JobResultJson(JobOfMaterial(order, m), plan.materials[m]));
  }
  result.erase("materials");
  // 3600 + 1000 bought; the sash's bar: 1000 - 900 - 3 cuts of 3 = 91 of scrap beside 124.
  EXPECT_EQ(result.dump(),
            R"({"status":"best found","totals":{"cost":40,"length_used":4600,)"
            R"("parts_length":2700,"scrap":215,"remnant_length":1662,"saw_cuts":23},)"
            R"("lower_bound":39.99,"stopped_by":"time_limit"})");
  order.materials[1].own.method = Method::B;
  EXPECT_TRUE(OrderResultJson(order, plan)["lower_bound"].is_null());
}

TEST(JobResultJsonTest, APlainJobsResultIsItsJobs) {
  JobPlan plan = PlanOfSteps(SmallJob(), SmallSteps());
  plan.lower_bound = 30;
  EXPECT_EQ(OrderResultJson(OrderOfJob(SmallJob()), OrderPlan{{plan}}),
            JobResultJson(SmallJob(), plan));
}

}  // namespace
}  // namespace tresvane
