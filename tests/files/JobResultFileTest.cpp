// The plan kept in a job file read back for its job: equal to the plan written, and dropped with
// a message naming the file when it does not fit the job any more.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/JobFile.h"
#include "files/JobResultFile.h"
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
  job.stock = {{6000, 40, std::nullopt, "6 m"}, {3000, 0, 2, "Rack"}};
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

// The job as another program may have changed it after the plan was written, and results spoilt
// by hand: each is dropped with a message that names the file and says what does not fit.
TEST(JobResultFileTest, AResultThatDoesNotFitTheJobIsDroppedWithItsReason) {
  const Job job = RackJob();
  const std::string text = DocumentText(job, RackPlan(job, JobStatus::Proven));
  struct Case {
    const char* name;
    std::function<void(Job&)> change_job;
    std::function<void(nlohmann::json&)> change_result;
    std::string message_part;
  };
  const Case cases[] = {
      {"a quantity raised", [](Job& j) { j.parts[2].quantity = 4; }, nullptr,
       "no plan of this job"},
      {"fewer bars on hand", [](Job& j) { j.stock[1].on_hand = 1; }, nullptr,
       "no plan of this job"},
      {"a part row removed", [](Job& j) { j.parts.pop_back(); }, nullptr, "out of range"},
      {"a price changed", [](Job& j) { j.stock[0].price = 41; }, nullptr, "cost"},
      {"a bar too long for its step", nullptr,
       [](nlohmann::json& r) { r["steps"][1]["pieces"][0]["count"] = 3; }, "no plan of this job"},
      {"an unknown status", nullptr, [](nlohmann::json& r) { r["status"] = "perfect"; },
       "result.status"},
      {"steps that are no list", nullptr, [](nlohmann::json& r) { r["steps"] = 3; },
       "result.steps: expected a list"},
      {"no bound", nullptr, [](nlohmann::json& r) { r.erase("lower_bound"); },
       "missing key 'lower_bound'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job changed = job;
    if (c.change_job) c.change_job(changed);
    nlohmann::json document = nlohmann::json::parse(text);
    if (c.change_result) c.change_result(document["result"]);
    const JobPlanOutcome result = JobPlanOfResult(document.dump(), changed, "rack.json");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.plan.has_value());
    EXPECT_EQ(result.message.rfind("rack.json: ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
  }
}

}  // namespace
}  // namespace tresvane::testing
