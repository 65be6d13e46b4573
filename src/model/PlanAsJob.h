#pragma once

// The main window's problem and plan as a job and its plan, so that what is written about a job's
// plan (the cut list, the labels) is written the same way about every plan of the program; and a
// job's plan of that problem back as its plan, for what the main window shows of it.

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

// The steps of a plan of JobOfProblem(problem, method) as the main window's steps, in their order,
// each with the waste of one bar, and the footer's totals under `method`; whether it is priced and
// its reference note as in `like`. The steps must be on rows of the problem.
Plan PlanOfJobPlan(const Problem& problem, Method method, const JobPlan& plan, const Plan& like);

}  // namespace tresvane
