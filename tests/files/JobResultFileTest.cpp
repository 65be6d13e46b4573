// The plan kept in a job file read back for its job: equal to the plan written, and dropped with
// a message naming the file when it does not fit the job any more.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "model/JobStamp.h"
#include "report/JobResultJson.h"

namespace tresvane::testing {
namespace {

// Two stock rows, one with bars on hand; three part rows.
Job RackJob() {
  Job job;
  job.name = "Rack";
  job.saw_cut = 3;
  job.trim = {5, 5};
  job.min_offcut = 400;
  job.stock = {{6000, Money(40), std::nullopt, "6 m"}, {3000, Money(0), 2, "Rack"}};
  job.parts = {{2500, 4, "Post"}, {1450, 2, "Rail"}, {900, 3, ""}};
  return job;
}

// Bars cut so: two 6 m bars of two posts each, the two rack bars with a rail and a short piece
// each, a third 6 m bar for the last short piece.
JobPlan RackPlan(const Job& job, JobStatus status) {
  JobPlan plan = PlanOfSteps(job, {{0, 2, {2, 0, 0}}, {1, 2, {0, 1, 1}}, {0, 1, {0, 0, 1}}});
  plan.status = status;
  plan.lower_bound = 75.5;
  plan.stopped_by = status == JobStatus::Proven ? StopReason::Proven : StopReason::Stopped;
  return plan;
}

std::string DocumentText(const Job& job, const JobPlan& plan) {
  nlohmann::ordered_json document = JobDocument(job);
  document["result"] = JobResultJson(job, plan);
  return JobDocumentText(document);
}

TEST(JobResultFileTest, ThePlanWrittenReadsBackEqual) {
  const Job job = RackJob();
  ASSERT_TRUE(CheckJobSteps(job, RackPlan(job, JobStatus::Proven).steps, false).empty());
  for (JobStatus status : {JobStatus::Proven, JobStatus::BestFound}) {
    SCOPED_TRACE(std::string(JobStatusName(status)));
    const JobPlan plan = RackPlan(job, status);
    const std::string text = DocumentText(job, plan);
    const JobOutcome read = JobOfJson(text, "rack.json");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read.job, job);
    const JobPlanOutcome result = JobPlanOfResult(text, read.job, "rack.json");
    ASSERT_TRUE(result) << result.message;
    ASSERT_TRUE(result.plan.has_value());
    EXPECT_EQ(*result.plan, plan);
  }
}

TEST(JobResultFileTest, AJobWithoutAResultHasNoPlan) {
  const std::string text = JobDocumentText(JobDocument(RackJob()));
  const JobPlanOutcome result = JobPlanOfResult(text, RackJob(), "rack.json");
  EXPECT_TRUE(result);
  EXPECT_FALSE(result.plan.has_value());
}

// The saved job edited by hand (or by another program) in any value it is solved for: the job
// opens as edited, and the plan of its former version is dropped, never shown as proven.
TEST(JobResultFileTest, AJobEditedInWhatItIsSolvedForDropsItsPlan) {
  const Job job = RackJob();
  const std::string text = DocumentText(job, RackPlan(job, JobStatus::Proven));
  using Edit = std::function<void(nlohmann::json&)>;
  const std::pair<const char*, Edit> edits[] = {
      {"the method", [](nlohmann::json& d) { d["method"] = "B"; }},
      {"the saw cut", [](nlohmann::json& d) { d["saw_cut"] = 2; }},
      {"the trim at the start", [](nlohmann::json& d) { d["trim"]["start"] = 4; }},
      {"the trim at the end", [](nlohmann::json& d) { d["trim"]["end"] = 6; }},
      {"the minimum remnant", [](nlohmann::json& d) { d["min_offcut"] = 300; }},
      {"a stock length", [](nlohmann::json& d) { d["stock"][0]["length"] = 6500; }},
      {"a price", [](nlohmann::json& d) { d["stock"][0]["price"] = 41; }},
      {"a price taken away", [](nlohmann::json& d) { d["stock"][1]["price"] = nullptr; }},
      {"bars on hand", [](nlohmann::json& d) { d["stock"][1]["on_hand"] = 3; }},
      {"bars on hand made unlimited",
       [](nlohmann::json& d) { d["stock"][1]["on_hand"] = nullptr; }},
      {"a stock row added",
       [](nlohmann::json& d) {
         d["stock"].push_back({{"length", 1000}, {"price", 5}});
       }},
      {"a part length", [](nlohmann::json& d) { d["parts"][1]["length"] = 1400; }},
      {"a quantity", [](nlohmann::json& d) { d["parts"][2]["quantity"] = 2; }},
      {"a part row removed", [](nlohmann::json& d) { d["parts"].erase(2); }},
      {"two part rows swapped", [](nlohmann::json& d) { std::swap(d["parts"][0], d["parts"][1]); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    nlohmann::json document = nlohmann::json::parse(text);
    edit(document);
    const std::string edited = document.dump(2);
    const JobOutcome read = JobOfJson(edited, "order.json");
    ASSERT_TRUE(read) << read.message;
    EXPECT_NE(read.job, job);
    const JobPlanOutcome result = JobPlanOfResult(edited, read.job, "order.json");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.plan.has_value());
    EXPECT_EQ(result.message,
              "the plan in order.json was made for another version of the job: solve again");
  }
}

// Names and the time limit are not what a plan is solved for: the plan stays with the job.
TEST(JobResultFileTest, AJobEditedInItsNamesKeepsItsPlan) {
  const Job job = RackJob();
  const JobPlan plan = RackPlan(job, JobStatus::Proven);
  const std::string text = DocumentText(job, plan);
  using Edit = std::function<void(nlohmann::json&)>;
  const std::pair<const char*, Edit> edits[] = {
      {"the job's name", [](nlohmann::json& d) { d["name"] = "Rack, second week"; }},
      {"a stock row's name", [](nlohmann::json& d) { d["stock"][1]["name"] = "Offcuts"; }},
      {"a part's name", [](nlohmann::json& d) { d["parts"][0]["name"] = "Post W3"; }},
      {"the time limit", [](nlohmann::json& d) { d["time_limit"] = 60; }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    nlohmann::json document = nlohmann::json::parse(text);
    edit(document);
    const std::string edited = document.dump(2);
    const JobOutcome read = JobOfJson(edited, "order.json");
    ASSERT_TRUE(read) << read.message;
    const JobPlanOutcome result = JobPlanOfResult(edited, read.job, "order.json");
    ASSERT_TRUE(result) << result.message;
    ASSERT_TRUE(result.plan.has_value());
    EXPECT_EQ(*result.plan, plan);
  }
}

// A result an earlier version wrote has no stamp; nothing tells whether the job was edited since,
// so its plan is not taken.
TEST(JobResultFileTest, AResultWithoutItsStampIsDropped) {
  const Job job = RackJob();
  nlohmann::json document =
      nlohmann::json::parse(DocumentText(job, RackPlan(job, JobStatus::Proven)));
  document["result"].erase("solved_for");
  const JobPlanOutcome result = JobPlanOfResult(document.dump(), job, "order.json");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.plan.has_value());
  EXPECT_EQ(result.message,
            "the plan in order.json does not say which version of the job it was made for: solve "
            "again");
}

// A result spoilt by hand under its right stamp: dropped with a message that names the file and
// says what does not fit.
TEST(JobResultFileTest, AResultThatDoesNotFitTheJobIsDroppedWithItsReason) {
  const Job job = RackJob();
  const std::string text = DocumentText(job, RackPlan(job, JobStatus::Proven));
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change_result;
    std::string message_part;
  };
  const Case cases[] = {
      {"a bar too long for its step",
       [](nlohmann::json& r) { r["steps"][1]["pieces"][0]["count"] = 3; }, "no plan of this job"},
      {"more pieces than asked", [](nlohmann::json& r) { r["steps"][0]["bars"] = 3; },
       "no plan of this job"},
      {"a stock row the job does not have", [](nlohmann::json& r) { r["steps"][0]["stock"] = 2; },
       "out of range"},
      {"a cost that is not the plan's", [](nlohmann::json& r) { r["totals"]["cost"] = 70; },
       "cost"},
      {"an unknown status", [](nlohmann::json& r) { r["status"] = "perfect"; }, "result.status"},
      {"a status of a thousand letters",
       [](nlohmann::json& r) { r["status"] = std::string(1000, 'p'); },
       "result.status: \"ppppppppppppppppppppppppppppppp… is no status"},
      {"steps that are no list", [](nlohmann::json& r) { r["steps"] = 3; },
       "result.steps: expected a list"},

      {"no bound", [](nlohmann::json& r) { r.erase("lower_bound"); }, "missing key 'lower_bound'"},
      {"a result that is no object", [](nlohmann::json& r) { r = 3; },
       "result: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json document = nlohmann::json::parse(text);
    c.change_result(document["result"]);
    const JobPlanOutcome result = JobPlanOfResult(document.dump(), job, "rack.json");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.plan.has_value());
    EXPECT_EQ(result.message.rfind("rack.json: ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
  }
}

// Steps beyond any plan of the job are refused before a count is kept for each of them: 4000 part
// rows allow 25000 steps.
TEST(JobResultFileTest, MoreStepsThanAnyPlanHasAreRefusedAtOnce) {
  Job job = RackJob();
  job.parts.assign(4000, {100, 1, ""});
  const std::pair<std::size_t, std::string> cases[] = {
      {25000, "big.json: result.steps[0]: expected an object"},
      {25001, "big.json: result.steps: 25001 steps, more than a plan of this job has"},
  };
  for (const auto& [steps, message] : cases) {
    nlohmann::ordered_json document = JobDocument(job);
    document["result"] = {{"solved_for", JobStamp(job)}, {"steps", nlohmann::json::array()}};
    for (std::size_t s = 0; s < steps; ++s) document["result"]["steps"].push_back(nullptr);
    const JobPlanOutcome result = JobPlanOfResult(document.dump(), job, "big.json");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, message);
  }
}

}  // namespace
}  // namespace tresvane::testing
