// A job that cuts from the rack kept in its document: the rows that stand for rack pieces with
// their ids, each step of them with the ids it cuts, read back and checked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "model/JobChecks.h"
#include "model/OrderPlan.h"
#include "report/JobResultJson.h"

namespace tresvane {
namespace {

// The count on hand is taken from the ids before they are moved into the row, so the two agree:
// three ids make three bars on hand. The bars cost nothing.
StockRow RackRow(Length length, std::vector<std::string> ids) {
  StockRow row{length, Money(0), static_cast<std::int32_t>(ids.size()), "rack"};
  row.rack = std::move(ids);
  return row;
}

// "Frame" from 6 m bars and three rack pieces of 3 m, "Sash" from one rack piece alone.
Order RackOrder() {
  // The two materials differ on purpose: Frame mixes a row without ids and a row with three, so
  // its steps must tell them apart, while Sash has rack pieces alone.
  Order order;
  order.name = "Rack";
  order.min_offcut = Length(400);
  order.version = MaterialsJobVersion;
  order.materials.push_back({"Frame",
                             {},
                             {{Length(6000), Money(40), std::nullopt, "6 m"},
                              RackRow(Length(3000), {"R000004", "R000005", "R000009"})},
                             {{Length(2500), 5, "Post"}}});
  order.materials.push_back(
      {"Sash", {}, {RackRow(Length(2000), {"R000012"})}, {{Length(900), 2, ""}}});
  return order;
}

OrderPlan RackPlan(const Order& order) {
  // A step here reads as stock row, bars cut, parts from each bar. Frame's five posts come from 2
  // x 1 on the rack row, 1 x 2 on the 6 m row and 1 x 1 on the rack row again; Sash's two parts of
  // 900 fit its one piece of 2000.
  OrderPlan plan{{PlanOfSteps(JobOfMaterial(order, 0), {{1, 2, {1}}, {0, 1, {2}}, {1, 1, {1}}}),
                  PlanOfSteps(JobOfMaterial(order, 1), {{0, 1, {2}}})}};
  // No solver runs in this test, so the status is set by hand.
  for (JobPlan& p : plan.materials) p.status = JobStatus::Proven;
  return plan;
}

std::string DocumentText(const Order& order, const OrderPlan& plan) {
  // The result goes under its own key after the order's, and ordered_json keeps that order in the
  // text, which the comparison of whole texts relies on.
  nlohmann::ordered_json document = OrderDocument(order);
  document["result"] = OrderResultJson(order, plan);
  return JobDocumentText(document);
}

TEST(RackStockFileTest, RackRowsAndTheIdsEachStepCutsReadBackEqual) {
  const Order order = RackOrder();
  const OrderPlan plan = RackPlan(order);
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    // The handmade steps must be a valid plan of the job first, or a failure further down would
    // say nothing about the file format.
    ASSERT_EQ(CheckJobSteps(JobOfMaterial(order, m), plan.materials[m].steps, false), "");
  }
  const std::string text = DocumentText(order, plan);
  const nlohmann::json document = nlohmann::json::parse(text);
  const nlohmann::json& frame = document["materials"][0];
  // A row without rack pieces leaves the key out instead of writing an empty list.
  EXPECT_FALSE(frame["stock"][0].contains("rack"));
  EXPECT_EQ(frame["stock"][1]["rack"], nlohmann::json({"R000004", "R000005", "R000009"}));
  const nlohmann::json& steps = document["result"]["materials"][0]["steps"];
  // Ids are dealt out in the row's order, across steps: the first step cuts two bars and gets the
  // first two ids, the second cuts another row and gets none, the third goes on with R000009.
  EXPECT_EQ(steps[0]["rack"], nlohmann::json({"R000004", "R000005"}));
  EXPECT_FALSE(steps[1].contains("rack"));
  EXPECT_EQ(steps[2]["rack"], nlohmann::json({"R000009"}));
  EXPECT_EQ(document["result"]["materials"][1]["steps"][0]["rack"], nlohmann::json({"R000012"}));

  const OrderOutcome read = OrderOfJson(text, "rack.json");
  ASSERT_TRUE(read) << read.message;
  EXPECT_EQ(read.order, order);
  const OrderPlanOutcome result = OrderPlanOfResult(text, read.order, "rack.json");
  ASSERT_TRUE(result) << result.message;
  ASSERT_TRUE(result.plan.has_value());
  EXPECT_EQ(*result.plan, plan);
  // Writing what was read must give the same text again, so nothing is lost or reordered on the
  // way.
  EXPECT_EQ(DocumentText(read.order, *result.plan), text);
}

TEST(RackStockFileTest, RefusesRackIdsThatAreNoBarsOfTheRow) {
  const std::string text = JobDocumentText(OrderDocument(RackOrder()));
  using Edit = std::function<void(nlohmann::json&)>;
  // Each edit breaks one rule of the order document: as many ids as bars on hand, a list of texts
  // in the form of a piece's id, and no id twice, even across materials. R000009 already stands in
  // Frame when the last edit puts it into Sash.
  const std::vector<std::pair<Edit, std::string>> cases = {
      {[](nlohmann::json& d) { d["materials"][0]["stock"][1]["on_hand"] = 2; },
       "a.json: materials[0].stock[1].rack: 3 rack pieces for 2 bars on hand"},
      {[](nlohmann::json& d) { d["materials"][0]["stock"][1]["on_hand"] = nullptr; },
       "a.json: materials[0].stock[1].rack: 3 rack pieces for no number of bars on hand"},
      {[](nlohmann::json& d) { d["materials"][0]["stock"][1]["rack"][1] = "B000005"; },
       "a.json: materials[0].stock[1].rack[1]: \"B000005\" is no rack piece's id (such as "
       "R000123)"},
      {[](nlohmann::json& d) { d["materials"][0]["stock"][1]["rack"][1] = 5; },
       "a.json: materials[0].stock[1].rack[1]: expected a text, not number"},
      {[](nlohmann::json& d) { d["materials"][0]["stock"][1]["rack"] = "R000004"; },
       "a.json: materials[0].stock[1].rack: expected a list, not string"},
      {[](nlohmann::json& d) { d["materials"][1]["stock"][0]["rack"][0] = "R000009"; },
       "a.json: the rack piece R000009 stands in two places"},
  };
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(message);
    // Parsed anew for each case, so that one edit does not carry over into the next.
    nlohmann::json document = nlohmann::json::parse(text);
    edit(document);
    const OrderOutcome read = OrderOfJson(document.dump(), "a.json");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.message, message);
  }
}

// A booking takes what the steps name: a result naming other pieces than its plan cuts is no
// result of the job.
TEST(RackStockFileTest, RefusesAResultWhoseStepsNameOtherPieces) {
  const Order order = RackOrder();
  const std::string text = DocumentText(order, RackPlan(order));
  using Edit = std::function<void(nlohmann::json&)>;
  const std::vector<std::pair<Edit, std::string>> cases = {
      {[](nlohmann::json& s) {
         // R000009 is a piece of the same row, but the third step cuts it, so belonging to the row
         // is not enough.
         s[0]["rack"] = {"R000004", "R000009"};
       },
       "rack.json: result.materials[0].steps[0].rack: [\"R000004\",\"R000009\"] are not the rack "
       "pieces the step cuts"},
      {[](nlohmann::json& s) {
         // The right ids in another order are refused too.
         s[0]["rack"] = {"R000005", "R000004"};
       },
       "rack.json: result.materials[0].steps[0].rack: [\"R000005\",\"R000004\"] are not the rack "
       "pieces the step cuts"},
      {[](nlohmann::json& s) { s[0].erase("rack"); },
       "rack.json: result.materials[0].steps[0].rack: missing, the step cuts rack pieces"},
      {[](nlohmann::json& s) { s[1]["rack"] = {"R000004"}; },
       "rack.json: result.materials[0].steps[1].rack: [\"R000004\"] are not the rack pieces the "
       "step cuts"},
      {[](nlohmann::json& s) { s[2]["rack"] = {9}; },
       "rack.json: result.materials[0].steps[2].rack: expected a list of ids"},
  };
  for (const auto& [edit, message] : cases) {
    SCOPED_TRACE(message);
    nlohmann::json document = nlohmann::json::parse(text);
    // The edit sees only Frame's steps; the order part of the document and the order passed below
    // stay as they were, so the refusal comes from the result alone.
    edit(document["result"]["materials"][0]["steps"]);
    const OrderPlanOutcome result = OrderPlanOfResult(document.dump(), order, "rack.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, message);
  }
}

}  // namespace
}  // namespace tresvane
