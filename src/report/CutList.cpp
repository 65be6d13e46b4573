#include "report/CutList.h"

#include <algorithm>

#include "report/CutOrder.h"

namespace tresvane {

namespace {

CutGroup GroupOf(const Job& job, const JobPlan& plan, const OrderedStep& bar) {
  const JobStep& step = plan.steps[bar.step];
  CutGroup group;
  group.step = bar.step;
  group.stock = step.stock;
  group.bars = step.bars;
  group.length = JobHundredths(job.stock.at(static_cast<std::size_t>(step.stock)).length);
  group.trim = JobHundredths(job.trim.start);
  const std::int64_t saw = JobHundredths(job.saw_cut);
  std::int64_t at = group.trim;
  group.cuts = group.trim > 0 ? 1 : 0;
  for (const std::size_t part : bar.pieces) {
    const std::int64_t end = at + JobHundredths(job.parts[part].length);
    group.pieces.push_back({part, at, end});
    if (end < group.length) ++group.cuts;
    at = end + saw;
  }
  group.offcut = OffcutOfStep(job, step);
  const std::int64_t min_offcut = JobHundredths(job.min_offcut);
  group.remnant = min_offcut > 0 && group.offcut >= min_offcut;
  return group;
}

std::string Digits(std::int64_t n) { return std::to_string(n); }

}  // namespace

CutList CutListOf(const Job& job, const JobPlan& plan) {
  CutList list;
  const std::vector<OrderedStep> order = WorkingOrder(job, plan);
  for (const OrderedStep& bar : order) {
    list.groups.push_back(GroupOf(job, plan, bar));
    list.cuts += static_cast<std::int64_t>(list.groups.back().cuts) * list.groups.back().bars;
  }
  list.stop_settings = StopSettings(job, order);
  list.plan_order_settings = StopSettings(job, PlanOrder(job, plan));
  return list;
}

std::string CutLength(std::int64_t hundredths) {
  const bool negative = hundredths < 0;
  const std::int64_t n = negative ? -hundredths : hundredths;
  std::string text = (negative ? "-" : "") + Digits(n / 100);
  const std::int64_t cents = n % 100;
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

std::string PartLabel(const Job& job, std::size_t part) {
  const PartRow& row = job.parts.at(part);
  return row.name.empty() ? CutLength(JobHundredths(row.length)) : row.name;
}

std::string StockLabel(const Job& job, int stock) {
  const StockRow& row = job.stock.at(static_cast<std::size_t>(stock));
  return row.name.empty() ? CutLength(JobHundredths(row.length)) : row.name;
}

std::string BarCutLine(const Job& job, const CutGroup& group) {
  static const std::string dash = " \u2013 ", dot = " \u00b7 ";
  std::string line;
  if (group.trim > 0) line = "0" + dash + CutLength(group.trim) + " trim";
  const std::int64_t saw = JobHundredths(job.saw_cut);
  for (const CutPiece& piece : group.pieces) {
    if (!line.empty()) line += dot;
    const bool named = !job.parts[piece.part].name.empty();
    line += CutLength(piece.start) + dash + CutLength(piece.end) + (named ? " " : " piece ") +
            PartLabel(job, piece.part);
    if (piece.end < group.length) {
      line += dot + "cut at " + CutLength(std::min(piece.end + saw, group.length));
    }
  }
  if (group.offcut > 0) {
    line += dot + "offcut " + CutLength(group.offcut) + (group.remnant ? " (remnant)" : " (scrap)");
  }
  return line;
}

}  // namespace tresvane
