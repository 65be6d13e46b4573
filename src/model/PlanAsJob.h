#pragma once

// The main window's problem and plan as a job and its plan, so that what is written about a job's
// plan (the cut list, the labels) is written the same way about every plan of the program.

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Plan.h"

namespace tresvane {

// The problem of the main window as a job: its rows in order, priced where a price was given,
// every row unlimited, no trim and no remnants.
Job JobOfProblem(const Problem& problem, Method method);

// The plan's steps, in the order of the solve, as steps of JobOfProblem(problem, plan.method):
// the same bars of the same row with the same pieces, and the figures PlanOfSteps works out for
// them. Its status is BestFound with no bound; a step of a row the problem does not have is left
// out.
JobPlan JobPlanOfPlan(const Problem& problem, const Plan& plan);

}  // namespace tresvane
