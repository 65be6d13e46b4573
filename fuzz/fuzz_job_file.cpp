// JobOfJson and JobPlanOfResult on any text: a refusal has a short message, a result taken back
// is a valid plan of its job, and a job that reads writes a document that reads back as the same
// job; a job that can be solved (JobProblems) reads back equal, and writing that again gives the
// same text. A number no job holds is named by the check; a written job holds none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "model/JobChecks.h"
#include "model/JobPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tresvane;
  using fuzz::Require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JobOutcome read = JobOfJson(text, "f.json");
  if (!read) {
    Require(read.message.starts_with("f.json: ") && read.message.size() > 8,
            "a refused file says why");
    Require(read.message.size() < 600, "a message quotes only a little: " + read.message);
    return 0;
  }

  const std::vector<std::string> problems = JobProblems(read.job, read.unread);
  Require(read.unread.empty() || !problems.empty(), "a number no job holds is a problem");

  const JobPlanOutcome result = JobPlanOfResult(text, read.job, "f.json");
  Require(result.ok || !result.message.empty(), "a dropped result says why");
  Require(result.message.size() < 600, "a message quotes only a little: " + result.message);
  if (result.plan) {
    Require(
        CheckJobSteps(read.job, result.plan->steps, result.plan->status == JobStatus::StockShort)
            .empty(),
        "a result taken back is a plan of its job");
  }

  if (!WhyJobUnwritable(read.job).empty()) return 0;
  const std::string written = JobDocumentText(JobDocument(read.job));
  const JobOutcome again = JobOfJson(written, "f.json");
  Require(again.ok, "a written job reads back: " + again.message);
  Require(again.unread.empty(), "a written job holds only amounts");
  Require(JobDocumentText(JobDocument(again.job)) == written, "a job read back writes the same");
  if (problems.empty()) {
    Require(again.job == read.job, "a job that can be solved reads back equal");
  }
  return 0;
}
