#include "files/JobResultFile.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/JobFile.h"
#include "files/JsonReading.h"
#include "files/MessageExcerpt.h"
#include "model/JobStamp.h"
#include "model/RackStock.h"

namespace tresvane {

namespace {

using Json = nlohmann::ordered_json;

// Steps times part rows: 10^8 counts, 400 MB; a plan of a job at the most rows has a few per row.
constexpr std::size_t MostPlanCounts = 100'000'000;

struct ResultError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& what) { throw ResultError(what); }

const Json& Member(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) Refuse(where + ": expected an object");
  const auto it = object.find(key);
  if (it == object.end()) Refuse(where + ": missing key '" + key + "'");
  return *it;
}

std::int64_t Whole(const Json& value, const std::string& where, std::int64_t low,
                   std::int64_t high) {
  if (!value.is_number_integer()) Refuse(where + ": expected a whole number");
  const auto x = value.get<std::int64_t>();
  if (x < low || x > high) Refuse(where + ": " + std::to_string(x) + " is out of range");
  return x;
}

JobStatus StatusOf(const Json& value, const std::string& at) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  if (text == "proven") return JobStatus::Proven;
  if (text == "best found") return JobStatus::BestFound;
  if (text == "stock short") return JobStatus::StockShort;
  Refuse(at + ".status: " + Excerpt(value.dump()) + " is no status");
}

StopReason StopReasonOf(const Json& value, const std::string& at) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  if (text == "proven") return StopReason::Proven;
  if (text == "work_limit") return StopReason::WorkLimit;
  if (text == "time_limit") return StopReason::TimeLimit;
  if (text == "stopped") return StopReason::Stopped;
  Refuse(at + ".stopped_by: " + Excerpt(value.dump()) + " is no reason a search ends");
}

JobStep StepOf(const Json& value, const Job& job, const std::string& where) {
  JobStep step;
  const auto last_stock = static_cast<std::int64_t>(job.stock.size()) - 1;
  const auto last_part = static_cast<std::int64_t>(job.parts.size()) - 1;
  step.stock =
      static_cast<int>(Whole(Member(value, "stock", where), where + ".stock", 0, last_stock));
  // Whole numbers of a double: a step's bars are far fewer than 2^53.
  step.bars = Whole(Member(value, "bars", where), where + ".bars", 1, std::int64_t{1} << 53);
  step.pieces.assign(job.parts.size(), 0);
  const Json& pieces = Member(value, "pieces", where);
  if (!pieces.is_array()) Refuse(where + ".pieces: expected a list");
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::string at = where + ".pieces[" + std::to_string(p) + "]";
    const auto part = Whole(Member(pieces[p], "part", at), at + ".part", 0, last_part);
    step.pieces[static_cast<std::size_t>(part)] +=
        static_cast<std::int32_t>(Whole(Member(pieces[p], "count", at), at + ".count", 1, 999999));
  }
  return step;
}

// A plan whose steps still fit but whose value changed (a price or a length edited since) was
// proven or bounded for another job: its verdict would mislead.
void RefuseStaleTotals(const Json& totals, const JobPlan& plan, const std::string& at) {
  for (const auto& [key, value] :
       {std::pair{"cost", plan.totals.cost.hundredths()},
        std::pair{"length_used", plan.totals.length_used.hundredths()}}) {
    const Json& stored = Member(totals, key, at + ".totals");
    if (!stored.is_number()) Refuse(at + ".totals." + key + ": expected a number");
    if (NearestHundredths(stored.get<double>()) != value) {
      Refuse(std::string("the result's ") + key + " is not that of the job any more");
    }
  }
}

// What a booking takes off the rack is what the steps say they cut: those must be the ids the
// plan cuts of its rows, in their order, so that the rack is never told of other pieces.
void RefuseOtherRackIds(const Json& steps, const std::vector<std::vector<std::string>>& cut,
                        const std::string& at) {
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const std::string where = at + ".steps[" + std::to_string(s) + "].rack";
    const auto rack = steps[s].find("rack");
    if (rack == steps[s].end()) {
      if (!cut[s].empty()) Refuse(where + ": missing, the step cuts rack pieces");
      continue;
    }
    if (!rack->is_array() ||
        !std::all_of(rack->begin(), rack->end(), [](const Json& id) { return id.is_string(); })) {
      Refuse(where + ": expected a list of ids");
    }
    if (rack->get<std::vector<std::string>>() != cut[s]) {
      Refuse(where + ": " + Excerpt(rack->dump()) + " are not the rack pieces the step cuts");
    }
  }
}

// The plan of the result at `at` ("result", or a material's in it), checked against its job.
JobPlan PlanOf(const Json& result, const Job& job, const std::string& at) {
  const Json& steps_json = Member(result, "steps", at);
  if (!steps_json.is_array()) Refuse(at + ".steps: expected a list");
  // Each step keeps a count for every part row: a list of steps no solve makes would take memory
  // and time beyond any plan's before it was found out.
  if (steps_json.size() * std::max<std::size_t>(job.parts.size(), 1) > MostPlanCounts) {
    Refuse(at + ".steps: " + std::to_string(steps_json.size()) +
           " steps, more than a plan of this job has");
  }
  std::vector<JobStep> steps;
  for (std::size_t s = 0; s < steps_json.size(); ++s) {
    steps.push_back(StepOf(steps_json[s], job, at + ".steps[" + std::to_string(s) + "]"));
  }
  const JobStatus status = StatusOf(Member(result, "status", at), at);
  const std::string wrong = CheckJobSteps(job, steps, status == JobStatus::StockShort);
  if (!wrong.empty()) Refuse("the result is no plan of this job: " + wrong);
  RefuseOtherRackIds(steps_json, RackIdsOfSteps(job, steps), at);
  JobPlan plan = PlanOfSteps(job, std::move(steps));
  plan.status = status;
  const Json& bound = Member(result, "lower_bound", at);
  if (!bound.is_number()) Refuse(at + ".lower_bound: expected a number");
  plan.lower_bound = bound.get<double>();
  plan.stopped_by = StopReasonOf(Member(result, "stopped_by", at), at);
  RefuseStaleTotals(Member(result, "totals", at), plan, at);
  return plan;
}

// A plan is only read for the job it was solved for: another version of the job (a price, a
// method or a row changed by hand) may still take its steps, but not its proof or its bound.
// Empty when the result's stamp is the job's, else why the plan is dropped; `of` names the
// material ("of Frame ") where the result is one material's.
std::string WhyStale(const Json& result, const Job& job, std::string_view file_name,
                     const std::string& of) {
  const std::string plan = "the plan " + of + "in " + std::string(file_name);
  const auto stamp = result.find("solved_for");
  if (stamp == result.end()) {
    return plan + " does not say which version of the job it was made for: solve again";
  }
  if (!stamp->is_string() || stamp->get<std::string>() != JobStamp(job)) {
    return plan + " was made for another version of the job: solve again";
  }
  return "";
}

// The document's "result", or null when it has none.
const Json* ResultOf(const Json& document) {
  const auto result = document.is_object() ? document.find("result") : document.end();
  if (result == document.end() || result->is_null()) return nullptr;
  if (!result->is_object()) throw ResultError("result: expected an object");
  return &*result;
}

// Each material's plan of the order's result; empty `why` when every one is the material's.
OrderPlan PlansOfMaterials(const Json& result, const Order& order, std::string_view file_name,
                           std::string& why) {
  const Json& materials = Member(result, "materials", "result");
  if (!materials.is_array()) Refuse("result.materials: expected a list");
  if (materials.size() != order.materials.size()) {
    Refuse("result.materials: " + std::to_string(materials.size()) + " results for " +
           std::to_string(order.materials.size()) + " materials");
  }
  OrderPlan plan;
  for (std::size_t m = 0; m < order.materials.size(); ++m) {
    const std::string at = "result.materials[" + std::to_string(m) + "]";
    if (!materials[m].is_object()) Refuse(at + ": expected an object");
    const Job job = JobOfMaterial(order, m);
    why = WhyStale(materials[m], job, file_name, "of " + Excerpt(job.name) + " ");
    if (!why.empty()) return {};
    plan.materials.push_back(PlanOf(materials[m], job, at));
  }
  return plan;
}

// The outcome of the document's result as `read` takes it: ok with no plan when there is none,
// not ok with `read`'s reason when it drops the plan, or with the file and what is wrong.
template <typename Outcome, typename Read>
Outcome ReadResult(std::string_view text, std::string_view file_name, Read read) {
  Outcome outcome;
  const std::string prefix = std::string(file_name) + ": ";
  try {
    const JsonReading reading = ReadJsonDocument(text, JobDocumentBounds);
    if (!reading) {
      outcome.message = prefix + reading.message;
      return outcome;
    }
    const Json* result = ResultOf(reading.document);
    if (result != nullptr) outcome.plan = read(*result, outcome.message);
    outcome.ok = outcome.message.empty();
  } catch (const ResultError& error) {
    outcome.message = prefix + error.what();
  } catch (const std::exception&) {
    outcome.message = prefix + "the result cannot be read";
  }
  return outcome;
}

}  // namespace

JobPlanOutcome JobPlanOfResult(std::string_view text, const Job& job, std::string_view file_name) {
  return ReadResult<JobPlanOutcome>(text, file_name, [&](const Json& result, std::string& why) {
    why = WhyStale(result, job, file_name, "");
    return why.empty() ? std::optional<JobPlan>(PlanOf(result, job, "result")) : std::nullopt;
  });
}

OrderPlanOutcome OrderPlanOfResult(std::string_view text, const Order& order,
                                   std::string_view file_name) {
  if (IsPlainJob(order)) {
    JobPlanOutcome read = JobPlanOfResult(text, JobOfMaterial(order, 0), file_name);
    OrderPlanOutcome outcome{read.ok, std::move(read.message), std::nullopt};
    if (read.plan) outcome.plan = OrderPlan{{std::move(*read.plan)}};
    return outcome;
  }
  return ReadResult<OrderPlanOutcome>(text, file_name, [&](const Json& result, std::string& why) {
    OrderPlan plan = PlansOfMaterials(result, order, file_name, why);
    return why.empty() ? std::optional<OrderPlan>(std::move(plan)) : std::nullopt;
  });
}

}  // namespace tresvane
