#include "report/PlanReport.h"

#include <algorithm>
#include <numeric>

#include "model/Conversions.h"
#include "model/TextFiles.h"
#include "report/ReportFields.h"
#include "report/ReportLines.h"

namespace tresvane {

namespace {

using Lines = std::vector<std::string>;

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
        priced_(plan.priced),
        shape_{columns_, waste_, priced_} {}

  Lines Lines_() {
    Lines head = {TitleLine(shape_, settings_.now),
                  TitleRuleLine(shape_, settings_.now),
                  "",
                  CaptionLine(shape_),
                  UnitLine(shape_),
                  RuleLine(shape_)};
    Lines cuts;
    for (const PlanStep& step : plan_.steps) cuts.push_back(CuttingLine(step));
    const PlanTotals& totals = plan_.totals;
    Lines foot = {RuleLine(shape_),
                  MethodLine(shape_, settings_.method, static_cast<float>(wasted_bars_),
                             totals.material_waste, totals.money_waste),
                  CostLine(priced_, totals.cost),
                  PercentLine(shape_, totals.cost, totals.material_waste_percent,
                              totals.money_waste_percent)};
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
  const ProblemStock& StockOf(const PlanStep& step) const {
    return problem_.stock.at(static_cast<std::size_t>(step.standard_row - 1));
  }

  std::string CuttingLine(const PlanStep& step) {
    const float length = StockOf(step).Length;
    std::string line = StepStart(length, step.bars) + Blanks(3);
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

  // The money waste of a bar is its offcut at the bar's price per unit length, rounded as the
  // totals round it.
  std::string StepWasteSummary(const PlanStep& step) const {
    const ProblemStock& stock = StockOf(step);
    const double ls = DecimalValue(stock.Length), ps = DecimalValue(stock.Price);
    const double bar = ls > 0 ? RoundTo2ByFormat(DecimalValue(step.waste) * ps / ls) : 0;
    return tresvane::StepWasteSummary(step.bars, step.waste, priced_, bar,
                                      RoundTo2ByFormat(step.bars * bar));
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
        groups.push_back(GroupLine(priced_, problem_.stock[row].Price, bars[row]));
      }
      if (position + 1 < MaxRows && in_use(position + 1)) groups.push_back(" ");
    }
    return groups;
  }

  const Problem& problem_;
  const Plan& plan_;
  const PlanReportSettings& settings_;
  int columns_;
  bool waste_, priced_;
  ReportShape shape_;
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
