#pragma once

// The figures of a job's plan as the command-line solver prints them, one line each: the job and
// its settings, whether the plan is proven best, the bars of each stock row, the totals, the
// remnants to keep and, when the stock is short, the pieces left uncut.

#include <string>
#include <vector>

#include "model/Job.h"
#include "model/JobPlan.h"

namespace tresvane {

std::vector<std::string> JobFigureLines(const Job& job, const JobPlan& plan);

// The same from the bars on, for a window whose verdict and drawn heading say the job, its
// settings and whether the plan is proven best already.
std::vector<std::string> JobFigureLinesBelowHeading(const Job& job, const JobPlan& plan);

// The remnants to keep as the figures and the drawn plan both say them: "Remnants to keep: none",
// or their length and number and then a line for each ("  2 × 738 from stock row 1 (Bar)"), the
// stock rows' names as isolated runs (IsolatedName.h) where the lines go on paper.
std::vector<std::string> RemnantLines(const Job& job, const JobPlan& plan,
                                      bool isolated_names = false);

// A length or a price as the figures write it: two decimals without trailing zeros.
std::string JobFigure(double x);
template <typename Unit>
std::string JobFigure(Amount<Unit> x) {
  return ShortText(x);
}

}  // namespace tresvane
