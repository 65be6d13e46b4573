#pragma once

// The lines of the report's heading and footer and the fields of its cutting lines, built from
// the figures they print; the report writer (PlanReport.h) puts them together.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace tresvane {

// What decides the width of the lines: the piece columns they are made for, whether the waste
// summary is printed and whether the money columns are.
struct ReportShape {
  int columns = 0;
  bool waste = false;
  bool priced = false;
};

// A number's digits without the sign position, for fields whose width depends on them.
std::string Digits(std::string text);

// Two decimals, as the money and waste fields print them.
std::string TwoDecimals(double x);

// Heading lines 1, 2, 4, 5 and 6 (6 is also footer line 1); `now` is the heading's date and time.
std::string TitleLine(const ReportShape& shape, const std::tm& now);
std::string TitleRuleLine(const ReportShape& shape, const std::tm& now);
std::string CaptionLine(const ReportShape& shape);
std::string UnitLine(const ReportShape& shape);
std::string RuleLine(const ReportShape& shape);

// The standard length and the bars of a step, 16 characters.
std::string StepStart(float length, std::int32_t bars);

// One piece column of 14 characters: count, " x", cutting length. After another column (not
// `first`) a count whose digits fill its field is printed whole after one blank, and the column
// is one character wider.
std::string PieceColumn(std::int32_t pieces, float cutting_length, bool first);

// The waste summary of a cutting line: its bars, the offcut of one bar and of all of them and,
// when priced, the money one bar and all of them waste. The offcut of all bars counts as the
// decimal it stands for, as in the totals: 2273 offcuts of 234.54 are 533109.42, not the
// 533109.40 of the float's value. A figure whose digits fill its field or more is printed whole
// after one blank, so that it never runs into the figure before it.
std::string StepWasteSummary(std::int32_t bars, float waste, bool priced, double bar_money,
                             double step_money);

// The line closing a standard length's group: its price (when priced) and its bars to buy.
std::string GroupLine(bool priced, float price, std::int32_t bars);

// Footer lines 2 to 4. `method` is the three characters after "Method Used    => ".
std::string MethodLine(const ReportShape& shape, std::string_view method, float wasted_bars,
                       double material_waste, double money_waste);
std::string CostLine(bool priced, double cost);
std::string PercentLine(const ReportShape& shape, double cost, double material_waste_percent,
                        double money_waste_percent);

}  // namespace tresvane
