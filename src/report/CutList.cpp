/*
 * Turns a plan into the list a saw operator works through, with positions measured along one bar
 * of each group. The working order settles which group comes when and how its pieces stand; each
 * bar is then walked from its start, and the saw cuts are totalled on the way. The label and line
 * functions look names up by row, so they need the same job the list was made from.
 */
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
  group.length = job.stock.at(static_cast<std::size_t>(step.stock)).length;
  group.trim = job.trim.start;
  // With a trim of 10, a part of 1089 and a saw cut of 3, the first piece runs from 10 to 1099 and
  // the next starts at 1102.
  Length at = group.trim;
  group.cuts = group.trim > Length(0) ? 1 : 0;
  for (const std::size_t part : bar.pieces) {
    const Length end = at + job.parts[part].length;
    group.pieces.push_back({part, at, end});
    if (end < group.length) ++group.cuts;
    at = end + job.saw_cut;
  }
  group.offcut = OffcutOfStep(job, step);
  // A minimum of zero means that no offcut is kept, whatever its length.
  group.remnant = job.min_offcut > Length(0) && group.offcut >= job.min_offcut;
  return group;
}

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

std::string PartLabel(const Job& job, std::size_t part) {
  const PartRow& row = job.parts.at(part);
  return row.name.empty() ? ShortText(row.length) : row.name;
}

std::string StockLabel(const Job& job, int stock) {
  const StockRow& row = job.stock.at(static_cast<std::size_t>(stock));
  return row.name.empty() ? ShortText(row.length) : row.name;
}

std::string BarCutLine(const Job& job, const CutGroup& group) {
  static const std::string dash = " \u2013 ", dot = " \u00b7 ";
  std::string line;
  if (group.trim > Length(0)) line = "0" + dash + ShortText(group.trim) + " trim";
  for (const CutPiece& piece : group.pieces) {
    if (!line.empty()) line += dot;
    const bool named = !job.parts[piece.part].name.empty();
    line += ShortText(piece.start) + dash + ShortText(piece.end) + (named ? " " : " piece ") +
            PartLabel(job, piece.part);
    if (piece.end < group.length) {
      // The saw cut can reach past the bar's end: a piece ending at 5998 of 6000 with a saw cut of
      // 3 gives 6000, not 6001.
      line += dot + "cut at " + ShortText(std::min(piece.end + job.saw_cut, group.length));
    }
  }
  if (group.offcut > Length(0)) {
    line += dot + "offcut " + ShortText(group.offcut) + (group.remnant ? " (remnant)" : " (scrap)");
  }
  return line;
}

}  // namespace tresvane
