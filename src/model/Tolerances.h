#pragma once

// Every tolerance of the program, each with the reason for its size: how far a double may lie from
// the whole number it stands for (hundredths of a length, bars, lines) and still be that number.
//
// The solvers' tolerances are the optimiser's own (namespace optimum). The searches count values in
// whole steps (IntegerJob::step) and bars in whole numbers; what Clp and Cbc give back is floating
// point, exact only within their own tolerances (1e-7 on feasibility and reduced costs by
// default), and a job's values reach 10^8 steps and more (Method B in hundredths: 10^6 pieces of
// 10^3 each), where an absolute tolerance is below the error of the figures themselves.

#include <cmath>

namespace tresvane {

// A number of a file or a typed field has two decimals when it times 100 lies this close to a
// whole number of hundredths: far above the rounding of sums such as 0.1 + 0.2, far below a third
// decimal (0.001 is a tenth of a hundredth).
inline constexpr double HundredthsSlack = 1e-6;

// The window's float figures are rounded to two decimals without their text where their
// hundredths lie this far off a half: below a million the 15-digit text that the text rounding
// reads differs from the binary value by far less, so both roundings agree.
inline constexpr double OffTheHalf = 1e-6;

// A figure of the windows and pages worked out in doubles (lines that fit a page, a gap in
// hundredths of a per cent) that stands for a whole number may miss it by a few units in its last
// place: this close is that number, far below any step the figures show.
inline constexpr double RoundingSlack = 1e-9;

}  // namespace tresvane

namespace tresvane::optimum {

// Two schedules differ by at least one step and the rows that count them have whole
// coefficients: half a step tells whole values apart, whatever the floating error of values up to
// 2^52 steps.
inline constexpr double HalfStep = 0.5;

// The simplex's value of a relaxation may pass the true one by its feasibility tolerance times
// the size of the duals: a bound taken from it first gives up an absolute margin near zero and
// one relative to the value beyond, which at 10^8 steps is ten steps, still a tiny share of the
// bound and safe either way (a bound rounded down still holds).
inline constexpr double BoundMarginAbsolute = 1e-6;
inline constexpr double BoundMarginRelative = 1e-7;
inline double BoundMargin(double steps) {
  return BoundMarginAbsolute + BoundMarginRelative * std::abs(steps);
}

// A pattern improves the relaxation when its worth at the duals passes its cost by this share of
// the cost (or of 1, for costs below 1): far above the rounding of a dual times a count, yet
// below Clp's own tolerance, so that no improving pattern is left out of a relaxation called
// complete.
inline constexpr double ImprovesRelative = 1e-9;

// The pricing may stop at the first pattern better than its cost by this share: any such pattern
// improves the relaxation, and one far past the cost is as good a column as the best.
inline constexpr double EnoughRelative = 1e-6;

// The knapsacks of the pricing compare sums of duals times counts, whose rounding is a few units
// in the last place: a pattern better by less than this share is not a better pattern.
inline constexpr double PricingTieRelative = 1e-12;

// Bars of a relaxation or of Cbc's solution: a value this close to a whole number is that number.
// Bars are at most a few million, where a double still holds 10^-9 (2^-53 · 10^7 ≈ 10^-9), and
// Cbc is asked to make its bars whole to this tolerance.
inline constexpr double WholeBars = 1e-9;

// A stock row's count in a relaxation, a sum of the bars of its patterns: whole when this close,
// a looser test than one pattern's bars as it adds up the simplex's errors of many of them.
inline constexpr double WholeCount = 1e-6;

// A knapsack's bound of whole widths, from sums of doubles far below 2^53: a bound this close
// below a whole length is that length (rounding up a bar's usable length only lowers the bound
// built on it).
inline constexpr double WholeLength = 1e-6;

}  // namespace tresvane::optimum
