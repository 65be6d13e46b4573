/*
 * Builds the report's heading, footer and cutting-line text from figures passed in, keeping no
 * state between calls. The lines agree on one grid: 19 characters at the left, 14 for each piece
 * column, then the waste summary. The line builders pad their own parts to that grid with Blanks
 * and Fit, so a width changed in one must be changed in the others too.
 */
#include "report/ReportFields.h"

#include <algorithm>

#include "model/Conversions.h"
#include "report/ReportLines.h"

namespace tresvane {

namespace {

std::string Repeat(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// Equals signs under the printed cost: as many as the figure has characters from 1 on; a cost
// below 1 prints "0." but its number text has no zero, so it gets one fewer.
std::string CostUnderline(bool priced, double cost) {
  if (!priced) return Blanks(14);
  // The number text's sign position stands in for the decimal point, and 2 adds the decimals: 1200
  // gives 5 + 2 = 7 signs, as "1200.00" has.
  int signs = static_cast<int>(NumberToSpacedText(cost).size()) + 2;
  const double fraction = cost - static_cast<double>(static_cast<long long>(cost));
  if (fraction != 0) {
    signs -= 3;
    // Number text drops a trailing zero that the printed cost keeps. For 4.1 the fraction times
    // 100 comes just under 10, so it is rounded before the cast; the test then adds one sign and
    // gives 4, for "4.10".
    const double hundredths = RoundHalfEven(fraction * 100, 0);
    if (static_cast<long long>(hundredths) % 10 == 0) signs += 1;
  }
  return Blanks(14 - signs) + std::string(static_cast<std::size_t>(std::max(signs, 0)), '=');
}

}  // namespace

std::string Digits(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string TwoDecimals(double x) { return FormatByPattern(x, "######0.00"); }

std::string TitleLine(const ReportShape& shape, const std::tm& now) {
  // With 2 columns this ends at character 50, so WASTE starts at 52, right above "No." in
  // CaptionLine.
  std::string line = "STANDARD LENGTHS    CUTTING DETAILS" + Blanks(14 * shape.columns - 13);
  if (shape.waste) {
    line += " WASTE SUMMARY";
    // The blanks make the date end where the caption's last "Total" ends, both with and without
    // the money columns.
    line += shape.priced ? Blanks(19) + FormatClock(now, "dd-mmm-yyyy")
                         : Blanks(4) + FormatClock(now, "dd-mmm");
  }
  return line;
}

std::string TitleRuleLine(const ReportShape& shape, const std::tm& now) {
  std::string line = "----------------    ---------------" + Blanks(14 * shape.columns - 13);
  if (shape.waste) {
    line += " -------------";
    line += shape.priced ? Blanks(22) + FormatClock(now, "hh:mm AM/PM")
                         : Blanks(5) + FormatClock(now, "hh:mm");
  }
  return line;
}

std::string CaptionLine(const ReportShape& shape) {
  std::string line = "Length  Quantity    Num. x Length" + Blanks(14 * (shape.columns - 1));
  if (shape.waste) {
    line += shape.priced ? "    No.  Material     Total     Money     Total"
                         : "    No.  Material     Total";
  }
  return line;
}

std::string UnitLine(const ReportShape& shape) {
  std::string line = shape.priced ? "   (Price)(Total)  " : "          (Total)  ";
  line += Blanks(14 * shape.columns);
  if (shape.waste) {
    line += shape.priced ? "    [x]     Waste     Waste     Waste     Waste"
                         : "    [x]     Waste     Waste";
  }
  return line;
}

std::string RuleLine(const ReportShape& shape) {
  std::string line =
      "----------------    -------------" + Repeat("--------------", shape.columns - 1);
  if (shape.waste) line += "    ---" + Repeat("----------", shape.priced ? 4 : 2);
  return line;
}

// A length of eight characters takes its extra one from the blanks of the bars field, which still
// ends in column 16.
std::string StepStart(float length, std::int32_t bars) {
  const std::string length_text = Digits(NumberToSpacedText(length));
  const int length_width = std::max(7, static_cast<int>(length_text.size()));
  return Fit(length_text, length_width) + Fit(NumberToSpacedText(bars), 16 - length_width);
}

namespace {

// A figure whose digits fill its field or more is printed whole after one blank, so that it never
// runs into the figure before it.
std::string SpacedFigure(const std::string& text, int width) {
  const std::string digits = Digits(text);
  if (static_cast<int>(digits.size()) >= width) return " " + digits;
  return Fit(text, width);
}

}  // namespace

// A cutting length of eight characters takes its extra one from the blanks of the count. The
// first column follows three blanks, so its count may fill its field.
std::string PieceColumn(std::int32_t pieces, float cutting_length, bool first) {
  // Formatting and reading back rounds to two decimals and then drops trailing zeros: 1500 becomes
  // "1500.00" and prints as "1500".
  const double rounded = ReadNumber(FormatByPattern(cutting_length, "#####.00"));
  const std::string length_text = Digits(NumberToSpacedText(rounded));
  const int length_width = std::max(7, static_cast<int>(length_text.size()));
  const std::string count = NumberToSpacedText(pieces);
  // Count and length share 12 characters and " x" makes 14. A count of 12345 fills its 5: the
  // first column prints it as it is, a later one adds a blank and grows to 15.
  const int count_width = 12 - length_width;
  return (first ? Fit(count, count_width) : SpacedFigure(count, count_width)) + " x" +
         Fit(length_text, length_width);
}

std::string StepWasteSummary(std::int32_t bars, float waste, bool priced, double bar_money,
                             double step_money) {
  // The widths, 7 and then 10 for each further figure, are those RuleLine draws its dashes for.
  std::string part = SpacedFigure(NumberToSpacedText(bars), 7);
  part += SpacedFigure(TwoDecimals(waste), 10);
  part += SpacedFigure(TwoDecimals(DecimalValue(waste) * static_cast<double>(bars)), 10);
  if (priced) {
    part += SpacedFigure(TwoDecimals(bar_money), 10);
    part += SpacedFigure(TwoDecimals(step_money), 10);
  }
  return part;
}

std::string GroupLine(bool priced, float price, std::int32_t bars) {
  std::string line = priced ? Fit("(" + FormatByPattern(price, "#####.00"), 9) + ")" : Blanks(10);
  const double count = ReadNumber(FormatByPattern(bars, "#####"));
  return line + "(" + Fit(NumberToSpacedText(count), 5) + ")";
}

std::string MethodLine(const ReportShape& shape, std::string_view method, float wasted_bars,
                       double material_waste, double money_waste) {
  std::string line = "Method Used    => ";
  line += method;
  // 18 + 3 + 12 makes 33, the width up to the end of the first piece column; a method text of
  // another length would shift the waste figures.
  line += Blanks(14 * (shape.columns - 1) + 12);
  if (shape.waste) {
    line += Fit(NumberToSpacedText(wasted_bars), 7);
    // The ten blanks pass over the per-bar column, so the sum stands under the waste of all bars.
    line += Blanks(10) + Fit(FormatByPattern(material_waste, "#####0.00"), 10);
    if (shape.priced) line += Blanks(10) + Fit(FormatByPattern(money_waste, "#####0.00"), 10);
  }
  return line;
}

std::string CostLine(bool priced, double cost) {
  if (!priced) return Blanks(33);
  return "Total  Cost    =>  " + Fit(FormatByPattern(cost, "##########0.00"), 14);
}

std::string PercentLine(const ReportShape& shape, double cost, double material_waste_percent,
                        double money_waste_percent) {
  std::string line = "----------------" + Blanks(3) + CostUnderline(shape.priced, cost);
  // Padding is counted from the actual length because a cost wider than 14 characters lengthens
  // its underline.
  line += Blanks(19 + 14 * shape.columns - static_cast<int>(line.size()));
  if (shape.waste) {
    line +=
        Blanks(4) + "Waste Material =" + Fit(FormatByPattern(material_waste_percent, "#0.00"), 5);
    if (shape.priced) {
      line += " %      Money =" + Fit(FormatByPattern(money_waste_percent, "#0.00"), 5);
    }
    line += " %";
  }
  return line;
}

}  // namespace tresvane
