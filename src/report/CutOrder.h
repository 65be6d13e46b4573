#pragma once

// The order in which the operator cuts a plan. A group is the bars of one step, stacked and cut
// alike; the operator sets the length stop to one length, cuts that length from every bar of the
// group, then sets the next. A stop setting is one such length; the next group keeps the stop
// where it stands when its first length is the one the group before ended with.
//
// Within a bar the pieces of one length stand together, longest first, part rows of one length
// in row order; a shorter length goes first when the stop already stands at it, and one goes last
// when the next group starts with it. The groups follow the plan's order, except that after each
// group comes the first group left that has a length the group can end with (the shortest such
// length), so that its setting carries over. Such a chain is tried from each group as its head
// (up to sixty groups; beyond, from the plan's first) and the one with the fewest settings kept;
// the plan's own order, each bar longest first, where no chain needs fewer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

// One group's bar as the operator cuts it.
struct OrderedStep {
  std::size_t step = 0;             // index into JobPlan::steps
  std::vector<std::size_t> pieces;  // part row of each piece of one bar, from the bar's start
  friend bool operator==(const OrderedStep&, const OrderedStep&) = default;
};

// The working order: every step of the plan that cuts a bar, once.
std::vector<OrderedStep> WorkingOrder(const Job& job, const JobPlan& plan);

// The part rows one bar of each step cuts (by its index in JobPlan::steps), in the order the
// working order cuts them, from the bar's start; a step that cuts nothing lists what it has,
// longest first. What a drawing of the plan draws, so that it agrees with the cut list.
std::vector<std::vector<std::size_t>> PartRowsInCutOrder(const Job& job, const JobPlan& plan);

// The plan's own order, each bar longest first: what the working order is measured against.
std::vector<OrderedStep> PlanOrder(const Job& job, const JobPlan& plan);

// How often the stop is set to cut the groups in this order: each length of a group once, less
// one where a group starts at the length the one before it ended with.
std::int64_t StopSettings(const Job& job, const std::vector<OrderedStep>& order);

}  // namespace tresvane
