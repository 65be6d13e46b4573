// OrderOfJson and OrderPlanOfResult on any text: a refusal has a short message, a result taken
// back is a valid plan of each material, and an order that reads writes a document that reads
// back as the same order, in the same version; an order that can be solved (OrderProblems) reads
// back equal, and writing that again gives the same text. A number no job holds is named by the
// check; a written order holds none. The job of a version-1 file is the order's one material.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "files/JobFile.h"
#include "files/JobResultFile.h"
#include "model/JobPlan.h"
#include "model/OrderChecks.h"

namespace {

using namespace tresvane;
using fuzz::Require;

void CheckResult(std::string_view text, const Order& order) {
  const OrderPlanOutcome result = OrderPlanOfResult(text, order, "f.json");
  Require(result.ok || !result.message.empty(), "a dropped result says why");
  Require(result.message.size() < 600, "a message quotes only a little: " + result.message);
  if (!result.plan) return;
  Require(result.plan->materials.size() == order.materials.size(), "a plan per material");
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    const JobPlan& plan = result.plan->materials[m];
    Require(CheckJobSteps(JobOfMaterial(order, m), plan.steps, plan.status == JobStatus::StockShort)
                .empty(),
            "a result taken back is a plan of its material");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const OrderOutcome read = OrderOfJson(text, "f.json");
  if (!read) {
    Require(read.message.starts_with("f.json: ") && read.message.size() > 8,
            "a refused file says why");
    Require(read.message.size() < 600, "a message quotes only a little: " + read.message);
    return 0;
  }
  Require(read.unread.size() == read.order.materials.size(), "unread numbers by material");
  const JobOutcome job = JobOfJson(text, "f.json");
  Require(job.ok == (read.order.version == PlainJobVersion), "a version-1 file is one job");
  if (job) Require(job.job == JobOfMaterial(read.order, 0), "the one job is the one material");

  const std::vector<std::string> problems = OrderProblems(read.order, read.unread);
  bool unread = false;
  for (const UnreadAmounts& u : read.unread) unread = unread || !u.empty();
  Require(!unread || !problems.empty(), "a number no job holds is a problem");
  CheckResult(text, read.order);

  if (!WhyOrderUnwritable(read.order).empty()) return 0;
  const std::string written = JobDocumentText(OrderDocument(read.order));
  const OrderOutcome again = OrderOfJson(written, "f.json");
  Require(again.ok, "a written order reads back: " + again.message);
  Require(again.order.version == read.order.version, "an order is written in its version");
  for (const UnreadAmounts& u : again.unread) Require(u.empty(), "a written order holds amounts");
  Require(JobDocumentText(OrderDocument(again.order)) == written,
          "an order read back writes the same");
  if (problems.empty()) {
    Require(again.order == read.order, "an order that can be solved reads back equal");
  }
  return 0;
}
