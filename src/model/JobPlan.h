#pragma once

// The plan of a job as a value: the bars cut alike, what each leaves, and the figures a
// workshop buys and keeps by. Rows are 0-based indices into Job::stock and Job::parts.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Job.h"
#include "model/StopReason.h"

namespace tresvane {

// Bars of one stock row all cut alike.
struct JobStep {
  int stock = 0;                     // index into Job::stock
  std::int64_t bars = 0;             // a job may ask for more pieces than 32 bits count
  std::vector<std::int32_t> pieces;  // of one bar, one count per part row
  friend bool operator==(const JobStep&, const JobStep&) = default;
};

// A kept offcut: its length and the stock row it comes from.
struct Remnant {
  int stock = 0;
  double length = 0;
  std::int64_t count = 0;  // bars that leave it
  friend bool operator==(const Remnant&, const Remnant&) = default;
};

struct JobTotals {
  double cost = 0;            // price of the bars used (0 where a row has no price)
  double length_used = 0;     // total length of the bars used
  double parts_length = 0;    // total length of the pieces cut
  double scrap = 0;           // offcuts shorter than the minimum remnant, and the trims
  double remnant_length = 0;  // offcuts kept as remnants
  double saw_cuts = 0;        // material the saw takes
  friend bool operator==(const JobTotals&, const JobTotals&) = default;
};

enum class JobStatus : std::uint8_t { Proven, BestFound, StockShort };

struct JobPlan {
  JobStatus status = JobStatus::BestFound;
  std::vector<JobStep> steps;
  std::vector<std::int64_t> bars_used;  // per stock row
  std::vector<std::int64_t> uncut;      // per part row: pieces left uncut (stock short)
  std::vector<Remnant> remnants;
  JobTotals totals;
  double lower_bound = 0;  // under the job's method; meets the value when proven
  StopReason stopped_by = StopReason::Proven;
  friend bool operator==(const JobPlan&, const JobPlan&) = default;
};

}  // namespace tresvane

namespace tresvane {

// The value a job is solved for: its cost under Method A, its length used under Method B.
double JobPlanValue(const Job& job, const JobPlan& plan);

// In whole hundredths: every length of a valid job has two decimals, so these are exact.
std::int64_t JobHundredths(double length);

// What one bar of the step leaves past the trims, its pieces and the saw cuts between them,
// less the cut that parts it from the last piece; 0 when nothing is left. In hundredths.
std::int64_t OffcutOfStep(const Job& job, const JobStep& step);

// The pieces and the saw cuts between them fit the bar between its trims.
bool StepFits(const Job& job, const JobStep& step);

// The plan of these steps with its figures: bars used per row, pieces left uncut, remnants (one
// entry per step that leaves one, longest first), and the totals. The status, bound and stop
// reason are the caller's.
JobPlan PlanOfSteps(const Job& job, std::vector<JobStep> steps);

// Empty when the steps are a valid plan of the job: every bar fits, no row used beyond its bars
// on hand, and no part cut more often than asked (less only where `short_allowed`); otherwise
// what is wrong, naming the step.
std::string CheckJobSteps(const Job& job, const std::vector<JobStep>& steps, bool short_allowed);

}  // namespace tresvane
