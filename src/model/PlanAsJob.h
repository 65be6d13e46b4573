#pragma once

// The main window's problem and plan as a job and its plan, so that what is drawn, printed or
// written about a job's plan (the drawing, its pages, the cut list, the labels) is done the same
// way about every plan of the program; and a job's plan of that problem back as its plan, for what
// the main window shows of it.

#include <string>
#include <utility>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"
#include "model/Plan.h"

namespace tresvane {

// The heading of the best possible schedule's drawing; that drawing names no method A or B.
inline constexpr const char* BestPossibleTitle = "Best possible schedule";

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

// What a drawing of the main window's plan says that its job's plan does not hold, in the words
// and figures of the main window: the heading, the totals as the report gives them, the saw cut
// and the reference note, and the order of the standard lengths.
struct PlanWords {
  std::string title;
  std::string subtitle;  // the method (only what it minimises for the best possible), the saw cut
  std::vector<std::pair<std::string, std::string>> totals;  // (label, figure) rows
  std::string saw_cut;                                      // empty without one
  std::string reference;                                    // empty without one
  std::vector<int> stock_order;  // 0-based rows with bars to buy, longest first as the report
  // What one bar of each step of JobPlanOfPlan leaves, as the main window works it out.
  std::vector<double> offcuts;
  friend bool operator==(const PlanWords&, const PlanWords&) = default;
};

// The words of the plan under the heading `title` ("Cutting plan", or BestPossibleTitle).
PlanWords WordsOfPlan(const Problem& problem, const Plan& plan, const std::string& title);

}  // namespace tresvane
