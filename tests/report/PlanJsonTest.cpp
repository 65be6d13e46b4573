// The schedule as JSON for other programs, written from the plan as a value.

#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "report/PlanJson.h"

namespace tresvane {
namespace {

// The documents are compared as JSON values: the same values however the text is laid out.
nlohmann::ordered_json Parsed(const std::string& text) {
  return nlohmann::ordered_json::parse(text);
}

SolvedFind WorkedExample() {
  SolvedFind found;
  found.problem = {{{6, 20}}, {{4.3f, 11}, {1.65f, 11}}, 0};
  found.plan = {Method::A, false, true, {{1, 11, {1, 1}, 0.05f}}, {220, 66, 0.55, 0.83, 1.87, 0.85},
                ""};
  return found;
}

TEST(PlanJsonTest, WorkedExampleIsTheWholeDocument) {
  const std::string json = SolvedFindJson(WorkedExample(), " Done !.");
  ASSERT_EQ(json.back(), '\n');
  EXPECT_EQ(
      Parsed(json),
      Parsed(
          "{\n"
          "  \"status\": \" Done !.\",\n"
          "  \"method\": \"A\",\n"
          "  \"advanced\": false,\n"
          "  \"steps\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11, \"pieces\": [{\"length\": "
          "4.3, \"count\": 1}, {\"length\": 1.65, \"count\": 1}], \"waste\": 0.05, \"offcut\": "
          "0.05}\n"
          "  ],\n"
          "  \"bars_to_buy\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11}\n"
          "  ],\n"
          "  \"totals\": {\"cost\": 220, \"length_bought\": 66, \"material_waste\": 0.55, "
          "\"material_waste_percent\": 0.83, \"money_waste\": 1.87, \"money_waste_percent\": "
          "0.85},\n"
          "  \"cut_list\": [\n"
          "    {\"standard_length\": 6, \"price\": 20, \"bars\": 11, \"pieces\": [{\"length\": "
          "4.3, \"start\": 0, \"end\": 4.3}, {\"length\": 1.65, \"start\": 4.3, \"end\": 5.95}], "
          "\"offcut\": 0.05, \"remnant\": false}\n"
          "  ],\n"
          "  \"saw_cut\": 0,\n"
          "  \"reference\": \"\"\n"
          "}\n"));
}

// Method B without every price, after the Advanced search in a better order of the rows: steps
// in the order of the solve, bars to buy longest first as the report groups them, unpriced rows
// and the money figures null, pieces of rows a pattern leaves out left out. Under the saw cut the
// waste of a bar holds the cuts and the offcut does not; what is left of a bar narrower than a
// cut is taken by the last cut, and no offcut is left.
TEST(PlanJsonTest, UnpricedAdvancedPlanWithASawCut) {
  SolvedFind found;
  found.problem = {{{5, 0}, {10, 12.5f}, {8, 0}}, {{4.3f, 7}, {2, 5}, {0.6f, 8}}, 0.3f};
  found.plan.method = Method::B;
  found.plan.advanced = true;
  found.plan.priced = false;
  found.plan.steps = {{2, 3, {2, 0, 1}, 0.8f}, {1, 1, {1, 0, 0}, 0.7f}, {3, 1, {0, 3, 0}, 2}};
  found.plan.totals = {0, 43, 5.1, 11.86, 0, 0};
  found.plan.reference = "Job \"7\"\\north\twing \xE9";
  const std::string json = SolvedFindJson(found, " Found a Better Solution !.");
  const std::string expected_members =
      "{\"steps\": [\n"
      "    {\"standard_length\": 10, \"price\": 12.5, \"bars\": 3, \"pieces\": [{\"length\": 4.3, "
      "\"count\": 2}, {\"length\": 0.6, \"count\": 1}], \"waste\": 0.8, \"offcut\": 0},\n"
      "    {\"standard_length\": 5, \"price\": null, \"bars\": 1, \"pieces\": [{\"length\": 4.3, "
      "\"count\": 1}], \"waste\": 0.7, \"offcut\": 0.4},\n"
      "    {\"standard_length\": 8, \"price\": null, \"bars\": 1, \"pieces\": [{\"length\": 2, "
      "\"count\": 3}], \"waste\": 2, \"offcut\": 1.1}\n"
      "  ],\n"
      "  \"bars_to_buy\": [\n"
      "    {\"standard_length\": 10, \"price\": 12.5, \"bars\": 3},\n"
      "    {\"standard_length\": 8, \"price\": null, \"bars\": 1},\n"
      "    {\"standard_length\": 5, \"price\": null, \"bars\": 1}\n"
      "  ],\n"
      "  \"totals\": {\"cost\": null, \"length_bought\": 43, \"material_waste\": 5.1, "
      "\"material_waste_percent\": 11.86, \"money_waste\": null, \"money_waste_percent\": null},\n"
      // The first bar ends at 4.3, which the second starts with; the saw cut parts the pieces.
      "  \"cut_list\": [\n"
      "    {\"standard_length\": 10, \"price\": 12.5, \"bars\": 3, \"pieces\": [{\"length\": "
      "0.6, \"start\": 0, \"end\": 0.6}, {\"length\": 4.3, \"start\": 0.9, \"end\": 5.2}, "
      "{\"length\": 4.3, \"start\": 5.5, \"end\": 9.8}], \"offcut\": 0, \"remnant\": false},\n"
      "    {\"standard_length\": 5, \"price\": null, \"bars\": 1, \"pieces\": [{\"length\": "
      "4.3, \"start\": 0, \"end\": 4.3}], \"offcut\": 0.4, \"remnant\": false},\n"
      "    {\"standard_length\": 8, \"price\": null, \"bars\": 1, \"pieces\": [{\"length\": 2, "
      "\"start\": 0, \"end\": 2}, {\"length\": 2, \"start\": 2.3, \"end\": 4.3}, {\"length\": "
      "2, \"start\": 4.6, \"end\": 6.6}], \"offcut\": 1.1, \"remnant\": false}\n"
      "  ]}";
  EXPECT_EQ(PlanMembers(found.problem, found.plan), Parsed(expected_members));
  nlohmann::ordered_json expected = Parsed(
      "{\"status\": \" Found a Better Solution !.\", \"method\": \"B\", \"advanced\": true}");
  const nlohmann::ordered_json members = Parsed(expected_members);
  for (const auto& [key, value] : members.items()) expected[key] = value;
  expected["saw_cut"] = 0.3;
  // A byte that is not UTF-8 becomes U+FFFD.
  expected["reference"] = "Job \"7\"\\north\twing \xEF\xBF\xBD";
  EXPECT_EQ(Parsed(json), expected);
}

// The optimum closes the document as one more member, its plan written as the greedy one is.
TEST(PlanJsonTest, OptimumIsTheLastMemberOfTheDocument) {
  const SolvedFind found = WorkedExample();
  const std::string greedy = SolvedFindJson(found, " Done !.");
  Optimum optimum;
  optimum.plan = found.plan;
  optimum.plan.steps = {{1, 10, {1, 1}, 0.05f}, {1, 1, {1, 1}, 0.05f}};
  optimum.proven = false;
  optimum.lower_bound = 219.5;
  optimum.stopped_by = StopReason::TimeLimit;
  const std::string json = SolvedFindJson(found, " Done !.", &optimum);
  // The greedy plan's members stay as they are, and the optimum closes the document.
  nlohmann::ordered_json document = Parsed(json);
  ASSERT_TRUE(document.contains("optimum"));
  EXPECT_EQ(std::prev(document.end()).key(), "optimum");
  const nlohmann::ordered_json optimum_json = document["optimum"];
  document.erase("optimum");
  EXPECT_EQ(document, Parsed(greedy));
  EXPECT_EQ(
      optimum_json,
      Parsed(
          "{\n"
          "    \"steps\": [\n"
          "      {\"standard_length\": 6, \"price\": 20, \"bars\": 10, \"pieces\": [{\"length\": "
          "4.3, \"count\": 1}, {\"length\": 1.65, \"count\": 1}], \"waste\": 0.05, \"offcut\": "
          "0.05},\n"
          "      {\"standard_length\": 6, \"price\": 20, \"bars\": 1, \"pieces\": [{\"length\": "
          "4.3, \"count\": 1}, {\"length\": 1.65, \"count\": 1}], \"waste\": 0.05, \"offcut\": "
          "0.05}\n"
          "    ],\n"
          "    \"bars_to_buy\": [\n"
          "      {\"standard_length\": 6, \"price\": 20, \"bars\": 11}\n"
          "    ],\n"
          "    \"totals\": {\"cost\": 220, \"length_bought\": 66, \"material_waste\": 0.55, "
          "\"material_waste_percent\": 0.83, \"money_waste\": 1.87, \"money_waste_percent\": "
          "0.85},\n"
          // The second group starts at 1.65, where the stop stands after the first.
          "    \"cut_list\": [\n"
          "      {\"standard_length\": 6, \"price\": 20, \"bars\": 10, \"pieces\": [{\"length\": "
          "4.3, \"start\": 0, \"end\": 4.3}, {\"length\": 1.65, \"start\": 4.3, \"end\": "
          "5.95}], \"offcut\": 0.05, \"remnant\": false},\n"
          "      {\"standard_length\": 6, \"price\": 20, \"bars\": 1, \"pieces\": [{\"length\": "
          "1.65, \"start\": 0, \"end\": 1.65}, {\"length\": 4.3, \"start\": 1.65, \"end\": "
          "5.95}], \"offcut\": 0.05, \"remnant\": false}\n"
          "    ],\n"
          "    \"proven\": false,\n"
          "    \"lower_bound\": 219.5,\n"
          "    \"stopped_by\": \"time_limit\"\n"
          "  }"));
}

}  // namespace
}  // namespace tresvane
