/*
 * Compares a greedy schedule with the optimum found for the same problem and method, and words the
 * result. The functions that judge the two plans start from Compare, which reduces them to two
 * figures, their difference and two pattern counts. The wording then depends on whether the
 * optimum is proven, whether the greedy figure is higher and, in the window's lines, whether a tie
 * is broken by fewer patterns.
 */
#include "report/Verdict.h"

#include <cmath>

#include "model/Conversions.h"

namespace tresvane {

namespace {

// The figures are costs or lengths bought, by the method; excess is greedy minus best, so it is
// above zero when the greedy schedule is the worse one.
struct Comparison {
  double best = 0, greedy = 0, excess = 0;
  std::string percent;  // of the excess over the best, one decimal
  std::size_t best_patterns = 0, greedy_patterns = 0;
};

Comparison Compare(const Problem& problem, Method method, const Plan& greedy,
                   const Optimum& optimum) {
  Comparison c;
  c.best = ScheduleValue(problem, method, optimum.plan);
  c.greedy = ScheduleValue(problem, method, greedy);
  // Both are whole hundredths: the difference is exact once rounded to them.
  c.excess = std::round((c.greedy - c.best) * 100) / 100;
  // Counted in whole tenths of a percent, so that integer division splits it into text: an excess
  // of 10 over a best of 80 gives 125, printed as "12.5". A best of zero skips the division and
  // gives "0.0".
  const auto tenths = c.best > 0 ? std::llround(c.excess / c.best * 1000) : 0;
  c.percent = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  c.best_patterns = optimum.plan.steps.size();
  c.greedy_patterns = greedy.steps.size();
  return c;
}

// The pattern count is only a tie-break: it has no say while the greedy figure is higher than the
// optimum's.
bool FewerPatterns(const Comparison& c) {
  return c.excess <= 0 && c.best_patterns < c.greedy_patterns;
}

std::string Patterns(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " pattern" : " patterns");
}

// After the bound, when the wall-clock safety stop rather than the work budget ended the search.
std::string TimeLimitNote(const Optimum& optimum) {
  return optimum.stopped_by == StopReason::TimeLimit ? " (stopped at the time limit)" : "";
}

// Used only for an unproven optimum, where the lower bound tells how much room is left for a still
// better schedule.
std::string Bound(Method method, const Optimum& optimum) {
  return (method == Method::A ? "no schedule costs less than " : "no schedule buys less than ") +
         ValueText(method, optimum.lower_bound) + TimeLimitNote(optimum);
}

// "costs 12.50 (12.5 %) more" or "buys 10 (12.5 %) more length".
std::string MoreText(Method method, const Comparison& c) {
  const bool a = method == Method::A;
  return (a ? "costs " : "buys ") + ValueText(method, c.excess) + " (" + c.percent +
         (a ? " %) more" : " %) more length");
}

std::string VerdictOfGreedy(Method method, const Comparison& c, const Optimum& optimum) {
  const std::string more = c.excess > 0 ? "this schedule " + MoreText(method, c) : "";
  const std::string best = ValueText(method, c.best) + (method == Method::A ? "" : " bought");
  if (optimum.proven) {
    // Tested before the plain tie below, which would match this case too and hide the difference
    // in patterns.
    if (FewerPatterns(c)) {
      return "This schedule is the best possible; the best possible schedule uses " +
             Patterns(c.best_patterns) + " instead of " + std::to_string(c.greedy_patterns) + ".";
    }
    if (c.excess <= 0) return "This schedule is the best possible.";
    return "Best possible: " + best + " \u2014 " + more + ".";
  }
  // From here on the optimum is unproven, so the line names it as found and closes with the bound.
  // On a tie `more` is empty and the dash is left out with it.
  std::string line = "Best found: " + best;
  if (!more.empty()) line += " \u2014 " + more;
  return line + "; " + Bound(method, optimum) + ".";
}

// The comparison keeps its direction although the optimum is the plan shown, so the excess is
// worded as what the greedy schedule costs or buys more.
std::string VerdictOfOptimum(Method method, const Comparison& c, const Optimum& optimum) {
  const std::string greedy = method == Method::A ? "Method A schedule" : "Method B schedule";
  if (FewerPatterns(c)) {
    return "This schedule is the best possible; the " + greedy + " uses " +
           Patterns(c.greedy_patterns) + " instead of " + std::to_string(c.best_patterns) + ".";
  }
  if (c.excess <= 0) return "This schedule is the best possible.";
  const std::string more = greedy + " " + MoreText(method, c) + " than this one";
  if (optimum.proven) return "The " + more + ".";
  return "This is the best schedule found: the " + more + "; " + Bound(method, optimum) + ".";
}

}  // namespace

std::string ValueText(Method method, double value) {
  if (method == Method::A) return FormatByPattern(value, "######0.00");
  // Rounded to hundredths first, so that the tail of a floating-point sum does not reach the text:
  // 10.004 is written from 10.
  return NumberToText(std::round(value * 100) / 100);
}

bool OptimumWorthShowing(const Problem& problem, Method method, const Plan& greedy,
                         const Optimum& optimum) {
  // Equal steps have equal figures and pattern counts, so the answer is known without valuing
  // either plan.
  if (optimum.plan.steps == greedy.steps) return false;
  const Comparison c = Compare(problem, method, greedy, optimum);
  return c.excess > 0 || FewerPatterns(c);
}

std::vector<std::string> BatchVerdictLines(const Problem& problem, Method method,
                                           const Plan& greedy, const Optimum& optimum) {
  const Comparison c = Compare(problem, method, greedy, optimum);
  std::vector<std::string> lines;
  if (optimum.proven) {
    lines.push_back("Best possible: " + ValueText(method, c.best));
  } else {
    lines.push_back("Best found: " + ValueText(method, c.best));
    lines.push_back("Lower bound: " + ValueText(method, optimum.lower_bound) +
                    TimeLimitNote(optimum));
  }
  // A tie makes the schedule the best possible only when the optimum is proven; otherwise the
  // bound may still leave room, and the line says just that nothing better was found.
  if (optimum.proven && c.excess <= 0) {
    lines.push_back("This schedule is the best possible.");
  } else if (c.excess <= 0) {
    lines.push_back("No better schedule was found.");
  } else {
    lines.push_back("This schedule: " + ValueText(method, c.excess) + " (" + c.percent +
                    " %) more");
  }
  return lines;
}

std::string WindowVerdict(const Problem& problem, Method method, const Plan& greedy,
                          const Optimum& optimum, ShownSchedule shown) {
  const Comparison c = Compare(problem, method, greedy, optimum);
  return shown == ShownSchedule::Greedy ? VerdictOfGreedy(method, c, optimum)
                                        : VerdictOfOptimum(method, c, optimum);
}

}  // namespace tresvane
