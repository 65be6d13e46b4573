#include "report/ReportLayout.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/Conversions.h"
#include "model/Ports.h"
#include "model/State.h"
#include "report/ReportFiles.h"
#include "report/ReportLines.h"
#include "report/ReportParts.h"

namespace tresvane {

namespace {

constexpr std::string_view ReportFileName = "tiny1.sol";

std::string Repeat(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// A number's digits without the sign position, for fields whose width depends on them.
std::string Digits(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

const SolutionTotals& TotalsInUse() { return State.UseMethodA ? State.TotalsA : State.TotalsB; }

std::string Money(double x) { return FormatByPattern(x, "######0.00"); }

// Lines of a step carry its standard row; the others carry 0.
void WriteLine(const std::string& line, int row = 0) {
  if (State.Pass.Open) State.Pass.Lines.push_back({line, row});
}

// Heading line 6 and footer line 1.
std::string RuleLine() {
  std::string line =
      "----------------    -------------" + Repeat("--------------", PieceColumns() - 1);
  if (State.WasteSummaryOn) line += "    ---" + Repeat("----------", PricedReport() ? 4 : 2);
  return line;
}

std::string TitleLine() {
  std::string line = "STANDARD LENGTHS    CUTTING DETAILS" + Blanks(14 * PieceColumns() - 13);
  if (State.WasteSummaryOn) {
    const std::tm now = Platform().Now();
    line += " WASTE SUMMARY";
    line += PricedReport() ? Blanks(19) + FormatClock(now, "dd-mmm-yyyy")
                           : Blanks(4) + FormatClock(now, "dd-mmm");
  }
  return line;
}

std::string TitleRuleLine() {
  std::string line = "----------------    ---------------" + Blanks(14 * PieceColumns() - 13);
  if (State.WasteSummaryOn) {
    const std::tm now = Platform().Now();
    line += " -------------";
    line += PricedReport() ? Blanks(22) + FormatClock(now, "hh:mm AM/PM")
                           : Blanks(5) + FormatClock(now, "hh:mm");
  }
  return line;
}

std::string CaptionLine() {
  std::string line = "Length  Quantity    Num. x Length" + Blanks(14 * (PieceColumns() - 1));
  if (State.WasteSummaryOn) {
    line += PricedReport() ? "    No.  Material     Total     Money     Total"
                           : "    No.  Material     Total";
  }
  return line;
}

std::string UnitLine() {
  std::string line = PricedReport() ? "   (Price)(Total)  " : "          (Total)  ";
  line += Blanks(14 * PieceColumns());
  if (State.WasteSummaryOn) {
    line += PricedReport() ? "    [x]     Waste     Waste     Waste     Waste"
                           : "    [x]     Waste     Waste";
  }
  return line;
}

// The standard length and the bars of the step, 16 characters. A length of eight characters takes
// its extra one from the blanks of the bars field, which still ends in column 16.
std::string StepStart(float length, std::int32_t bars) {
  const std::string length_text = Digits(NumberToSpacedText(length));
  const int length_width = std::max(7, static_cast<int>(length_text.size()));
  return Fit(length_text, length_width) + Fit(NumberToSpacedText(bars), 16 - length_width);
}

// One piece column of 14 characters: count, " x", cutting length. A cutting length of eight
// characters takes its extra one from the blanks of the count.
std::string PieceColumn(std::int32_t pieces, float cutting_length) {
  const double rounded = ReadNumber(FormatByPattern(cutting_length, "#####.00"));
  const std::string length_text = Digits(NumberToSpacedText(rounded));
  const int length_width = std::max(7, static_cast<int>(length_text.size()));
  return Fit(NumberToSpacedText(pieces), 12 - length_width) + " x" + Fit(length_text, length_width);
}

// A figure of a cutting line's waste summary, right-aligned in its field. One whose digits fill
// the field or more is printed whole after one blank, so that it never runs into the figure
// before it.
std::string SummaryFigure(const std::string& text, int width) {
  const std::string digits = Digits(text);
  if (static_cast<int>(digits.size()) >= width) return " " + digits;
  return Fit(text, width);
}

std::string StepWasteSummary() {
  const PatternSelection& step = State.Selection;
  std::string part = SummaryFigure(NumberToSpacedText(step.Bars), 7);
  part += SummaryFigure(Money(step.Waste), 10);
  // The offcut counts as the decimal it stands for, as in the totals: 2273 offcuts of 234.54 are
  // 533109.42, not the 533109.40 of the float's value.
  part += SummaryFigure(Money(DecimalValue(step.Waste) * static_cast<double>(step.Bars)), 10);
  if (PricedReport()) {
    part += SummaryFigure(Money(TotalsInUse().BarMoneyWaste), 10);
    part += SummaryFigure(Money(TotalsInUse().StepMoneyWaste), 10);
  }
  return part;
}

std::string MethodLine() {
  std::string line = "Method Used    => ";
  line += State.UseMethodA ? "A" : "B";
  line += State.Advanced ? "A " : "  ";
  line += Blanks(14 * (PieceColumns() - 1) + 12);
  if (State.WasteSummaryOn) {
    line += Fit(NumberToSpacedText(State.WastedBars), 7);
    line += Blanks(10) + Fit(FormatByPattern(TotalsInUse().MaterialWaste, "#####0.00"), 10);
    if (PricedReport()) {
      line += Blanks(10) + Fit(FormatByPattern(TotalsInUse().MoneyWaste, "#####0.00"), 10);
    }
  }
  return line;
}

std::string CostLine() {
  if (!PricedReport()) return Blanks(33);
  return "Total  Cost    =>  " + Fit(FormatByPattern(TotalsInUse().Cost, "##########0.00"), 14);
}

// Equals signs under the printed cost: as many as the figure has characters from 1 on; a cost
// below 1 prints "0." but its number text has no zero, so it gets one fewer.
std::string CostUnderline() {
  if (!PricedReport()) return Blanks(14);
  const double cost = TotalsInUse().Cost;
  int signs = static_cast<int>(NumberToSpacedText(cost).size()) + 2;
  const double fraction = cost - static_cast<double>(static_cast<long long>(cost));
  if (fraction != 0) {
    signs -= 3;
    const double hundredths = RoundHalfEven(fraction * 100, 0);
    if (static_cast<long long>(hundredths) % 10 == 0) signs += 1;
  }
  return Blanks(14 - signs) + std::string(static_cast<std::size_t>(std::max(signs, 0)), '=');
}

std::string PercentLine() {
  std::string line = "----------------" + Blanks(3) + CostUnderline();
  line += Blanks(19 + 14 * PieceColumns() - static_cast<int>(line.size()));
  if (State.WasteSummaryOn) {
    line += Blanks(4) + "Waste Material =" +
            Fit(FormatByPattern(TotalsInUse().MaterialWastePercent, "#0.00"), 5);
    if (PricedReport()) {
      line += " %      Money =" + Fit(FormatByPattern(TotalsInUse().MoneyWastePercent, "#0.00"), 5);
    }
    line += " %";
  }
  return line;
}

}  // namespace

bool OpenReportFile() {
  State.Pass.Lines.clear();
  // Created at once, so that a file that cannot be written stops the pass before its steps.
  State.Pass.Open = WritePartFile(ReportFileName, {});
  return State.Pass.Open;
}

bool CloseReportFile() {
  if (!State.Pass.Open) return false;
  State.Pass.Open = false;
  return WritePartFile(ReportFileName, TextsOf(State.Pass.Lines));
}

void WriteReportHeader() {
  WriteLine(TitleLine());
  WriteLine(TitleRuleLine());
  WriteLine("");
  WriteLine(CaptionLine());
  WriteLine(UnitLine());
  WriteLine(RuleLine());

  State.TotalPieces = 0;
  for (int i = 1; i <= State.CuttingCount; ++i)
    State.TotalPieces += State.CuttingLengths(i).Quantity;
}

void WriteCuttingLine() {
  const int k = static_cast<int>(State.Selection.Row);
  const BestPattern& pattern = State.BestPatterns(k);
  std::string line = StepStart(State.StandardLengths(k).Length, State.Selection.Bars) + Blanks(3);

  // Used columns follow each other from column 20; the unused ones become blanks at the end.
  State.LineColumns = 0;
  for (int i = 1; i <= State.CuttingCount; ++i) {
    if (pattern.Pieces(i) > 0) {
      line += PieceColumn(pattern.Pieces(i), State.CuttingLengths(i).Length);
      State.LineColumns += 1;
    }
  }
  line += Blanks(14 * (PieceColumns() - static_cast<int>(State.LineColumns)));
  State.MaxLineColumns = std::max(State.MaxLineColumns, State.LineColumns);

  if (State.WasteSummaryOn && State.Selection.Waste > 0) {
    State.WastedBars += static_cast<float>(State.Selection.Bars);
    line += StepWasteSummary();
  }
  WriteLine(line, k);
}

void WriteReportFooter() {
  WriteLine(RuleLine());
  WriteLine(MethodLine());
  WriteLine(CostLine());
  WriteLine(PercentLine());
  // A saw cut takes material from every bar: the report says with which width it was made.
  if (State.SawCut != 0) {
    WriteLine("Saw Cut        =>   " + FormatByPattern(DecimalValue(State.SawCut), "######0.00"));
  }
  if (State.ReferenceOn) {
    WriteLine("");
    WriteLine("Reference      =>   " + State.ReferenceText);
  }
}

}  // namespace tresvane
