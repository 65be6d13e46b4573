#include "report/Verdict.h"

#include <cmath>

#include "model/Conversions.h"

namespace tresvane {

namespace {

struct Comparison {
  double best = 0, greedy = 0, excess = 0;
  std::string percent;  // of the excess over the best, one decimal
};

Comparison Compare(const Problem& problem, Method method, const Plan& greedy,
                   const Optimum& optimum) {
  Comparison c;
  c.best = ScheduleValue(problem, method, optimum.plan);
  c.greedy = ScheduleValue(problem, method, greedy);
  // Both are whole hundredths: the difference is exact once rounded to them.
  c.excess = std::round((c.greedy - c.best) * 100) / 100;
  const auto tenths = c.best > 0 ? std::llround(c.excess / c.best * 1000) : 0;
  c.percent = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return c;
}

}  // namespace

std::string ValueText(Method method, double value) {
  if (method == Method::A) return FormatByPattern(value, "######0.00");
  return NumberToText(std::round(value * 100) / 100);
}

std::vector<std::string> BatchVerdictLines(const Problem& problem, Method method,
                                           const Plan& greedy, const Optimum& optimum) {
  const Comparison c = Compare(problem, method, greedy, optimum);
  std::vector<std::string> lines;
  if (optimum.proven) {
    lines.push_back("Best possible: " + ValueText(method, c.best));
  } else {
    lines.push_back("Best found: " + ValueText(method, c.best));
    lines.push_back("Lower bound: " + ValueText(method, optimum.lower_bound));
  }
  if (optimum.proven && c.excess <= 0) {
    lines.push_back("This schedule is the best possible.");
  } else {
    lines.push_back("This schedule: " + ValueText(method, c.excess) + " (" + c.percent +
                    " %) more");
  }
  return lines;
}

std::string WindowVerdict(const Problem& problem, Method method, const Plan& greedy,
                          const Optimum& optimum) {
  const Comparison c = Compare(problem, method, greedy, optimum);
  const bool a = method == Method::A;
  const std::string more = c.excess > 0 ? (a ? "this schedule costs " : "this schedule buys ") +
                                              ValueText(method, c.excess) + " (" + c.percent +
                                              (a ? " %) more" : " %) more length")
                                        : "";
  const std::string best = ValueText(method, c.best) + (a ? "" : " bought");
  if (optimum.proven) {
    if (c.excess <= 0) return "This schedule is the best possible.";
    return "Best possible: " + best + " \u2014 " + more + ".";
  }
  std::string line = "Best found: " + best;
  if (!more.empty()) line += " \u2014 " + more;
  line += a ? "; no schedule costs less than " : "; no schedule buys less than ";
  return line + ValueText(method, optimum.lower_bound) + ".";
}

}  // namespace tresvane
