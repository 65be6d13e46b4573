// The plan of a job of materials kept in its file, read back for its materials: equal to the plan
// written, and dropped whole, naming the material, when one material's plan does not fit it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "FakePorts.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "report/JobResultJson.h"

namespace tresvane::testing {
namespace {

namespace fs = std::filesystem;

// "Frame" cut from 6 m bars and two rack bars on hand, "Steel" with its own saw cut from 3 m bars.
Order RackOrder() {
  Order order;
  order.name = "Rack";
  order.saw_cut = 3;
  order.trim = {5, 5};
  order.min_offcut = 400;
  order.version = MaterialsJobVersion;
  order.materials.push_back({"Frame",
                             {},
                             {{6000, Money(40), std::nullopt, "6 m"}, {3000, Money(0), 2, "Rack"}},
                             {{2500, 4, "Post"}, {1450, 2, "Rail"}}});
  Material steel{"Steel", {}, {{3000, Money(9), std::nullopt, ""}}, {{1400, 4, ""}}};
  steel.own.saw_cut = Length(2);
  order.materials.push_back(steel);
  return order;
}

OrderPlan RackPlan(const Order& order) {
  OrderPlan plan{{PlanOfSteps(JobOfMaterial(order, 0), {{0, 2, {2, 0}}, {1, 2, {0, 1}}}),
                  PlanOfSteps(JobOfMaterial(order, 1), {{0, 2, {2}}})}};
  for (JobPlan& p : plan.materials) {
    p.status = JobStatus::Proven;
    p.lower_bound = p.totals.cost.ToDouble();
  }
  return plan;
}

std::string DocumentText(const Order& order, const OrderPlan& plan) {
  nlohmann::ordered_json document = OrderDocument(order);
  document["result"] = OrderResultJson(order, plan);
  return JobDocumentText(document);
}

TEST(OrderResultFileTest, ThePlanOfEveryMaterialReadsBackEqual) {
  const Order order = RackOrder();
  const OrderPlan plan = RackPlan(order);
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    ASSERT_TRUE(CheckJobSteps(JobOfMaterial(order, m), plan.materials[m].steps, false).empty());
  }
  const std::string text = DocumentText(order, plan);
  const OrderOutcome read = OrderOfJson(text, "rack.json");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.order, order);
  const OrderPlanOutcome result = OrderPlanOfResult(text, read.order, "rack.json");
  ASSERT_TRUE(result) << result.message;
  ASSERT_TRUE(result.plan.has_value());
  EXPECT_EQ(*result.plan, plan);
  EXPECT_EQ(DocumentText(read.order, *result.plan), text);

  const OrderPlanOutcome none = OrderPlanOfResult(JobDocumentText(OrderDocument(order)), order, "");
  EXPECT_TRUE(none);
  EXPECT_FALSE(none.plan.has_value());
}

// One material edited since the solve drops the plan of the whole order: a plan half of which is
// stale is not the order's.
TEST(OrderResultFileTest, AnyMaterialEditedInWhatItIsSolvedForDropsThePlan) {
  const std::string text = DocumentText(RackOrder(), RackPlan(RackOrder()));
  using Edit = std::function<void(nlohmann::json&)>;
  const std::pair<const char*, Edit> edits[] = {
      {"the job's saw cut, which the frame takes", [](nlohmann::json& d) { d["saw_cut"] = 2; }},
      {"the steel's own saw cut", [](nlohmann::json& d) { d["materials"][1]["saw_cut"] = 3; }},
      {"a method for the steel of its own",
       [](nlohmann::json& d) { d["materials"][1]["method"] = "B"; }},
      {"a length of the steel",
       [](nlohmann::json& d) { d["materials"][1]["parts"][0]["length"] = 1300; }},
      {"the materials swapped",
       [](nlohmann::json& d) { std::swap(d["materials"][0], d["materials"][1]); }},
  };
  const char* const names[] = {"Frame", "Steel", "Steel", "Steel", "Steel"};
  std::size_t e = 0;
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    nlohmann::json document = nlohmann::json::parse(text);
    edit(document);
    const std::string edited = document.dump(2);
    const OrderOutcome read = OrderOfJson(edited, "order.json");
    ASSERT_TRUE(read) << read.message;
    const OrderPlanOutcome result = OrderPlanOfResult(edited, read.order, "order.json");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.plan.has_value());
    EXPECT_EQ(result.message, std::string("the plan of ") + names[e++] +
                                  " in order.json was made for another version of the job: "
                                  "solve again");
  }
}

TEST(OrderResultFileTest, AResultThatDoesNotFitTheMaterialsIsDroppedWithItsPlace) {
  const std::string text = DocumentText(RackOrder(), RackPlan(RackOrder()));
  const std::pair<std::function<void(nlohmann::json&)>, std::string> cases[] = {
      {[](nlohmann::json& r) { r["materials"].erase(1); },
       "rack.json: result.materials: 1 results for 2 materials"},
      {[](nlohmann::json& r) { r.erase("materials"); },
       "rack.json: result: missing key 'materials'"},
      {[](nlohmann::json& r) { r["materials"] = 2; },
       "rack.json: result.materials: expected a list"},
      {[](nlohmann::json& r) { r["materials"][1] = 2; },
       "rack.json: result.materials[1]: expected an object"},
      {[](nlohmann::json& r) { r["materials"][1]["steps"][0]["stock"] = 1; },
       "rack.json: result.materials[1].steps[0].stock: 1 is out of range"},
      {[](nlohmann::json& r) { r["materials"][0]["status"] = "perfect"; },
       "rack.json: result.materials[0].status: \"perfect\" is no status"},
      {[](nlohmann::json& r) { r["materials"][1]["totals"]["cost"] = 1; },
       "rack.json: the result's cost is not that of the job any more"},
      {[](nlohmann::json& r) { r["materials"][1].erase("solved_for"); },
       "the plan of Steel in rack.json does not say which version of the job it was made for: "
       "solve again"},
  };
  for (const auto& [change, message] : cases) {
    SCOPED_TRACE(message);
    nlohmann::json document = nlohmann::json::parse(text);
    change(document["result"]);
    const OrderPlanOutcome result = OrderPlanOfResult(document.dump(), RackOrder(), "rack.json");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.plan.has_value());
    EXPECT_EQ(result.message, message);
  }
}

// A file of version 1 with its result, as the program wrote it before jobs had materials: read as
// an order and written back with its plan, it is the same bytes.
TEST(OrderResultFileTest, AVersionOneFileAndItsResultWriteBackByteForByte) {
  const fs::path file =
      fs::path(__FILE__).parent_path() / "fixtures" / "plain-job-with-result.json";
  const std::string text = ReadFile(file);
  ASSERT_FALSE(text.empty());
  const OrderOutcome read = ReadOrderFile(file);
  ASSERT_TRUE(read) << read.message;
  EXPECT_TRUE(IsPlainJob(read.order));
  const OrderPlanOutcome result = OrderPlanOfResult(text, read.order, file.string());
  ASSERT_TRUE(result) << result.message;
  ASSERT_TRUE(result.plan.has_value());
  EXPECT_EQ(DocumentText(read.order, *result.plan), text);
}

}  // namespace
}  // namespace tresvane::testing
