#pragma once

// A job whose rows repeat (an order pasted twice, the same part for every window) is solved as the
// job of the rows that differ, and its plan listed again by the rows as the job has them.

#include <cstddef>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane::optimum {

struct EqualRows {
  Job job;  // one row for each set of equal rows, at the place of its first
  // The job's own rows of each row of `job`, in their order.
  std::vector<std::vector<std::size_t>> parts_of, stock_of;
  // The row of `job` of each of the job's own rows.
  std::vector<std::size_t> part_of, stock_of_row;
  bool Merged() const;  // some rows were merged
};

// Part rows of equal length and name are one, their quantities added (a sum beyond 32 bits starts
// another row); stock rows of equal length, name and price are one where both have no limit, or
// both bars on hand (added).
EqualRows MergeEqualRows(const Job& job);

// The plan of `rows.job` as a plan of `job`, the job the rows were merged from: each merged part
// row's pieces go to its own rows in their order, as many as each asks, and each merged stock
// row's bars to its own rows as far as each has on hand; bars that then differ become steps of
// their own. Status, bound and stop reason are kept; the figures are the job's.
JobPlan PlanOfOwnRows(const Job& job, const EqualRows& rows, const JobPlan& plan);

// A plan of `job` as a plan of `rows.job` (each step's pieces and bars on their merged rows).
JobPlan PlanOfMergedRows(const EqualRows& rows, const JobPlan& plan);

}  // namespace tresvane::optimum
