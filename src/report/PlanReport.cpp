#include "report/PlanReport.h"

#include <algorithm>
#include <numeric>

#include "model/Conversions.h"
#include "model/TextFiles.h"

namespace tresvane {

namespace {

using Lines = std::vector<std::string>;

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

std::string Repeat(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// Right-aligned as the report's fields are: a text wider than its field is printed whole, only
// the sign position of a non-negative number gives way.
std::string Fit(std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width && !text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  if (static_cast<int>(text.size()) >= width) return std::string(text);
  return RightAlign(text, width, width);
}

std::string Digits(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string Money(double x) { return FormatByPattern(x, "######0.00"); }

std::string Head(const std::string& line, int count) {
  return line.substr(0, std::min(line.size(), static_cast<std::size_t>(std::max(count, 0))));
}

// The lines of one report, laid out for every cutting row first and compacted afterwards, as a
// Find writes them.
class PlanReport {
 public:
  PlanReport(const Problem& problem, const Plan& plan, const PlanReportSettings& settings)
      : problem_(problem),
        plan_(plan),
        settings_(settings),
        columns_(std::clamp(static_cast<int>(problem.cuts.size()), 0, 4)),
        waste_(settings.waste_summary),
        priced_(plan.priced) {}

  Lines Lines_() {
    Lines head = {TitleLine(), TitleRuleLine(), "", CaptionLine(), UnitLine(), RuleLine()};
    Lines cuts;
    for (const PlanStep& step : plan_.steps) cuts.push_back(CuttingLine(step));
    Lines foot = {RuleLine(), MethodLine(), CostLine(), PercentLine()};
    if (settings_.reference) {
      foot.push_back("");
      foot.push_back("Reference      =>   " + plan_.reference);
    }
    Compact(head);
    Compact(cuts);
    Compact(foot);
    DateWithoutWasteSummary(head);
    Lines report = head;
    for (std::string& line : Grouped(cuts)) report.push_back(std::move(line));
    report.insert(report.end(), foot.begin(), foot.end());
    return report;
  }

 private:
  std::string RuleLine() const {
    std::string line = "----------------    -------------" + Repeat("--------------", columns_ - 1);
    if (waste_) line += "    ---" + Repeat("----------", priced_ ? 4 : 2);
    return line;
  }

  std::string TitleLine() const {
    std::string line = "STANDARD LENGTHS    CUTTING DETAILS" + Blanks(14 * columns_ - 13);
    if (waste_) {
      line += " WASTE SUMMARY";
      line += priced_ ? Blanks(19) + FormatClock(settings_.now, "dd-mmm-yyyy")
                      : Blanks(4) + FormatClock(settings_.now, "dd-mmm");
    }
    return line;
  }

  std::string TitleRuleLine() const {
    std::string line = "----------------    ---------------" + Blanks(14 * columns_ - 13);
    if (waste_) {
      line += " -------------";
      line += priced_ ? Blanks(22) + FormatClock(settings_.now, "hh:mm AM/PM")
                      : Blanks(5) + FormatClock(settings_.now, "hh:mm");
    }
    return line;
  }

  std::string CaptionLine() const {
    std::string line = "Length  Quantity    Num. x Length" + Blanks(14 * (columns_ - 1));
    if (waste_) {
      line += priced_ ? "    No.  Material     Total     Money     Total"
                      : "    No.  Material     Total";
    }
    return line;
  }

  std::string UnitLine() const {
    std::string line = priced_ ? "   (Price)(Total)  " : "          (Total)  ";
    line += Blanks(14 * columns_);
    if (waste_) {
      line += priced_ ? "    [x]     Waste     Waste     Waste     Waste"
                      : "    [x]     Waste     Waste";
    }
    return line;
  }

  const ProblemStock& StockOf(const PlanStep& step) const {
    return problem_.stock.at(static_cast<std::size_t>(step.standard_row - 1));
  }

  std::string CuttingLine(const PlanStep& step) {
    const float length = StockOf(step).Length;
    const std::string length_text = Digits(NumberToSpacedText(length));
    const int length_width = std::max(7, static_cast<int>(length_text.size()));
    std::string line = Fit(length_text, length_width) +
                       Fit(NumberToSpacedText(step.bars), 16 - length_width) + Blanks(3);
    int used = 0;
    for (std::size_t i = 0; i < problem_.cuts.size() && i < step.pieces.size(); ++i) {
      if (step.pieces[i] <= 0) continue;
      line += PieceColumn(step.pieces[i], problem_.cuts[i].Length);
      ++used;
    }
    line += Blanks(14 * (columns_ - used));
    max_used_ = std::max(max_used_, used);
    if (waste_ && step.waste > 0) {
      wasted_bars_ += step.bars;
      line += StepWasteSummary(step);
    }
    return line;
  }

  static std::string PieceColumn(std::int32_t pieces, float cutting_length) {
    const double rounded = ReadNumber(FormatByPattern(cutting_length, "#####.00"));
    const std::string length_text = Digits(NumberToSpacedText(rounded));
    const int length_width = std::max(7, static_cast<int>(length_text.size()));
    return Fit(NumberToSpacedText(pieces), 12 - length_width) + " x" +
           Fit(length_text, length_width);
  }

  // The money waste of a bar is its offcut at the bar's price per unit length, rounded as the
  // totals round it.
  std::string StepWasteSummary(const PlanStep& step) const {
    std::string part = Fit(NumberToSpacedText(step.bars), 7);
    part += Fit(Money(step.waste), 10);
    part += Fit(Money(static_cast<double>(step.waste) * static_cast<double>(step.bars)), 10);
    if (priced_) {
      const ProblemStock& stock = StockOf(step);
      const double ls = DecimalValue(stock.Length), ps = DecimalValue(stock.Price);
      const double bar = ls > 0 ? RoundTo2ByFormat(DecimalValue(step.waste) * ps / ls) : 0;
      part += Fit(Money(bar), 10);
      part += Fit(Money(RoundTo2ByFormat(step.bars * bar)), 10);
    }
    return part;
  }

  std::string MethodLine() const {
    std::string line = "Method Used    => " + settings_.method;
    line += Blanks(14 * (columns_ - 1) + 12);
    if (waste_) {
      line += Fit(NumberToSpacedText(static_cast<float>(wasted_bars_)), 7);
      line += Blanks(10) + Fit(FormatByPattern(plan_.totals.material_waste, "#####0.00"), 10);
      if (priced_) {
        line += Blanks(10) + Fit(FormatByPattern(plan_.totals.money_waste, "#####0.00"), 10);
      }
    }
    return line;
  }

  std::string CostLine() const {
    if (!priced_) return Blanks(33);
    return "Total  Cost    =>  " + Fit(FormatByPattern(plan_.totals.cost, "##########0.00"), 14);
  }

  std::string CostUnderline() const {
    if (!priced_) return Blanks(14);
    const double cost = plan_.totals.cost;
    int signs = static_cast<int>(NumberToSpacedText(cost).size()) + 2;
    const double fraction = cost - static_cast<double>(static_cast<long long>(cost));
    if (fraction != 0) {
      signs -= 3;
      const double hundredths = RoundHalfEven(fraction * 100, 0);
      if (static_cast<long long>(hundredths) % 10 == 0) signs += 1;
    }
    return Blanks(14 - signs) + std::string(static_cast<std::size_t>(std::max(signs, 0)), '=');
  }

  std::string PercentLine() const {
    std::string line = "----------------" + Blanks(3) + CostUnderline();
    line += Blanks(19 + 14 * columns_ - static_cast<int>(line.size()));
    if (waste_) {
      line += Blanks(4) + "Waste Material =" +
              Fit(FormatByPattern(plan_.totals.material_waste_percent, "#0.00"), 5);
      if (priced_) {
        line +=
            " %      Money =" + Fit(FormatByPattern(plan_.totals.money_waste_percent, "#0.00"), 5);
      }
      line += " %";
    }
    return line;
  }

  int UsedColumns() const { return std::clamp(max_used_, std::min(columns_, 1), columns_); }

  // The piece columns no line uses are taken out; the reference line is never cut.
  void Compact(Lines& lines) const {
    const int keep = 14 * UsedColumns() + 19;
    const auto from = static_cast<std::size_t>(14 * columns_ + 20);
    for (std::string& line : lines) {
      if (!line.empty() && line.front() == 'R') continue;
      const std::string rest = line.size() >= from ? line.substr(from - 1) : std::string();
      line = Head(line, keep) + rest;
    }
  }

  void DateWithoutWasteSummary(Lines& head) const {
    if (waste_) return;
    const int c = UsedColumns();
    if (c <= 1) {
      head[0] = Head(head[0], 33);
      head[1] = Head(head[1], 33);
    } else {
      head[0] = Head(head[0], 14 * c + 8) + FormatClock(settings_.now, "dd-mmm-yyyy");
      head[1] = Head(head[1], 14 * c + 11) + FormatClock(settings_.now, "hh:mm AM/PM");
    }
  }

  // Longest standard length first (rows of equal length in their order), each group closed by
  // its price and bars to buy, a line of one blank before every group but the first row's.
  Lines Grouped(const Lines& cuts) const {
    const std::size_t rows = problem_.stock.size();
    std::vector<std::size_t> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return problem_.stock[a].Length > problem_.stock[b].Length;
    });
    const std::vector<std::int32_t> bars = BarsToBuy(problem_, plan_);
    auto in_use = [&](std::size_t position) {
      return position < rows && bars[order[position]] >= 1 &&
             problem_.stock[order[position]].Length > 0;
    };
    Lines groups;
    constexpr std::size_t MaxRows = 6;
    for (std::size_t position = 0; position < MaxRows; ++position) {
      if (in_use(position)) {
        const std::size_t row = order[position];
        for (std::size_t n = 0; n < plan_.steps.size(); ++n) {
          if (static_cast<std::size_t>(plan_.steps[n].standard_row - 1) == row) {
            groups.push_back(cuts[n]);
          }
        }
        groups.push_back(GroupLine(problem_.stock[row], bars[row]));
      }
      if (position + 1 < MaxRows && in_use(position + 1)) groups.push_back(" ");
    }
    return groups;
  }

  std::string GroupLine(const ProblemStock& stock, std::int32_t bars) const {
    std::string line =
        priced_ ? Fit("(" + FormatByPattern(stock.Price, "#####.00"), 9) + ")" : Blanks(10);
    const double count = ReadNumber(FormatByPattern(bars, "#####"));
    return line + "(" + Fit(NumberToSpacedText(count), 5) + ")";
  }

  const Problem& problem_;
  const Plan& plan_;
  const PlanReportSettings& settings_;
  int columns_;
  bool waste_, priced_;
  int max_used_ = 0;
  std::int64_t wasted_bars_ = 0;
};

}  // namespace

std::vector<std::string> PlanReportLines(const Problem& problem, const Plan& plan,
                                         const PlanReportSettings& settings) {
  return PlanReport(problem, plan, settings).Lines_();
}

SolvedFind WithOtherPlan(const SolvedFind& find, const Plan& plan,
                         const PlanReportSettings& settings) {
  SolvedFind other = find;
  other.plan = plan;
  other.report = PlanReportLines(find.problem, plan, settings);
  return other;
}

FileOutcome WritePlanReport(const std::string& path, const std::vector<std::string>& lines) {
  return WriteLinesReplacing(path, lines);
}

}  // namespace tresvane
