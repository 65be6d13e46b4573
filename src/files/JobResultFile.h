#pragma once

// The plan a job file keeps beside its job: the "result" member that report/JobResultJson.h
// writes, read back for the job read from the same document. A result is taken only when its
// stamp ("solved_for") is that of the job, so a job edited since its solve (by hand or by another
// program) never shows a proof or a bound of its former version. Only the steps are taken from
// it; the figures are worked out again from the job.

#include <optional>
#include <string>
#include <string_view>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Order.h"
#include "model/OrderPlan.h"

namespace tresvane {

struct JobPlanOutcome {
  bool ok = false;
  std::string message;          // when not ok: the file and why its result is dropped
  std::optional<JobPlan> plan;  // none when the document holds no result
  explicit operator bool() const { return ok; }
};

// The result of the job document's text, checked against `job` (the job read from the same
// text): a document without "result" is ok with no plan. A result without a stamp (an earlier
// version wrote it) or with the stamp of another job is not ok, with the message "the plan in
// order.json was made for another version of the job: solve again" (`file_name` as given). A
// result of the wrong shape, naming rows the job does not have, or no valid plan of the job
// (CheckJobSteps) is not ok, with a message that starts with `file_name`. Never throws.
JobPlanOutcome JobPlanOfResult(std::string_view text, const Job& job, std::string_view file_name);

struct OrderPlanOutcome {
  bool ok = false;
  std::string message;            // when not ok: the file and why its result is dropped
  std::optional<OrderPlan> plan;  // none when the document holds no result
  explicit operator bool() const { return ok; }
};

// The result of an order's document (report/JobResultJson.h OrderResultJson): a plain job's is
// read as JobPlanOfResult reads it; an order of materials' has a result per material in
// "materials", each checked as JobPlanOfResult checks a job against the material's job
// (JobOfMaterial). One stale material drops the whole plan, the message naming it: "the plan of
// Frame 70 white in order.json was made for another version of the job: solve again".
OrderPlanOutcome OrderPlanOfResult(std::string_view text, const Order& order,
                                   std::string_view file_name);

}  // namespace tresvane
