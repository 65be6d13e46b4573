/*
 * Puts a job's plan into lines of plain text. The full listing sets the job's name, settings and
 * status on top of the listing below the heading, so the two agree from the bars on. Helpers
 * either return text or append to the caller's vector, and the order of the calls is the order of
 * the lines. Lengths and costs are taken from the plan as they stand; only counts of pieces and
 * offcuts are summed here.
 */
#include "report/JobFigures.h"

#include <cstdint>

#include "model/JobChecks.h"
#include "report/IsolatedName.h"
#include "report/JsonFigures.h"

namespace tresvane {

namespace {

std::int64_t Sum(const std::vector<std::int64_t>& counts) {
  std::int64_t n = 0;
  for (const std::int64_t c : counts) n += c;
  return n;
}

std::string Pieces(std::int64_t n) { return std::to_string(n) + (n == 1 ? " piece" : " pieces"); }

// What the plan's value is bounded by: money under Method A, length under Method B.
std::string Status(const Job& job, const JobPlan& plan) {
  const std::string what = job.method == Method::A ? "costs less than " : "uses less length than ";
  switch (plan.status) {
    case JobStatus::Proven:
      return "Status: proven best";
    case JobStatus::StockShort:
      return "Status: stock short, " + Pieces(Sum(plan.uncut)) + " left uncut";
    case JobStatus::BestFound:
      break;
  }
  // Stays empty for any other stop reason, and the line then ends after the bound.
  std::string why;
  if (plan.stopped_by == StopReason::TimeLimit) why = " (stopped at the time limit)";
  if (plan.stopped_by == StopReason::Stopped) why = " (stopped)";
  return "Status: best found; no plan " + what + JobFigure(plan.lower_bound) + why;
}

std::string Settings(const Job& job) {
  std::string text = std::string("Method ") + (job.method == Method::A ? "A" : "B");
  text += ", saw cut " + JobFigure(job.saw_cut);
  text += ", trims " + JobFigure(job.trim.start) + " and " + JobFigure(job.trim.end);
  // A minimum of zero keeps nothing, so it is worded as such and not as a threshold of 0.
  if (job.min_offcut > 0) {
    text += ", offcuts from " + JobFigure(job.min_offcut) + " kept";
  } else {
    text += ", every offcut scrap";
  }
  return text;
}

void AddBars(const Job& job, const JobPlan& plan, std::vector<std::string>& lines) {
  lines.emplace_back("Bars to use:");
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    const StockRow& row = job.stock[k];
    // A stock row past the end of the plan's counts is listed with 0 bars instead of being read
    // out of range.
    const std::int64_t bars = k < plan.bars_used.size() ? plan.bars_used[k] : 0;
    std::string line =
        "  " + StockRowName(job, k) + ", " + JobFigure(row.length) + ": " + std::to_string(bars);
    // The number on hand is optional: a row without it shows the bars alone, one with 12 reads "11
    // of 12 on hand".
    if (row.on_hand) line += " of " + std::to_string(*row.on_hand) + " on hand";
    lines.push_back(std::move(line));
  }
}

void AddUncut(const Job& job, const JobPlan& plan, std::vector<std::string>& lines) {
  // Without this a plan that cuts everything would end with a bare heading.
  if (Sum(plan.uncut) == 0) return;
  lines.emplace_back("Left uncut:");
  for (std::size_t i = 0; i < job.parts.size() && i < plan.uncut.size(); ++i) {
    if (plan.uncut[i] == 0) continue;
    lines.push_back("  " + PartRowName(job, i) + ", " + JobFigure(job.parts[i].length) + ": " +
                    Pieces(plan.uncut[i]) + " of " + std::to_string(job.parts[i].quantity));
  }
}

}  // namespace

std::string JobFigure(double x) { return JsonNumber(x); }

std::vector<std::string> RemnantLines(const Job& job, const JobPlan& plan, bool isolated_names) {
  std::int64_t count = 0;
  for (const Remnant& r : plan.remnants) count += r.count;
  // The sum decides, not the number of entries, so entries that all count zero still give "none".
  if (count == 0) return {"Remnants to keep: none"};
  std::vector<std::string> lines = {"Remnants to keep: " + JobFigure(plan.totals.remnant_length) +
                                    " in " + std::to_string(count) +
                                    (count == 1 ? " offcut" : " offcuts")};
  for (const Remnant& r : plan.remnants) {
    const auto row = static_cast<std::size_t>(r.stock);
    std::string from = StockRowName(job, row);
    // Only a row that exists and has a name is worded anew, with its index counted from 1, so
    // index 0 reads "stock row 1"; the others keep what StockRowName gave.
    if (isolated_names && row < job.stock.size() && !job.stock[row].name.empty()) {
      from =
          "stock row " + std::to_string(row + 1) + " (" + IsolatedName(job.stock[row].name) + ")";
    }
    lines.push_back("  " + std::to_string(r.count) + " \u00d7 " + JobFigure(r.length) + " from " +
                    from);
  }
  return lines;
}

std::vector<std::string> JobFigureLines(const Job& job, const JobPlan& plan) {
  std::vector<std::string> lines;
  if (!job.name.empty()) lines.push_back("Job: " + job.name);
  lines.push_back(Settings(job));
  lines.push_back(Status(job, plan));
  for (std::string& line : JobFigureLinesBelowHeading(job, plan)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> JobFigureLinesBelowHeading(const Job& job, const JobPlan& plan) {
  std::vector<std::string> lines;
  AddBars(job, plan, lines);
  const JobTotals& t = plan.totals;
  bool priced = false;
  // One priced row is enough to drop the note, which explains the cost of a job whose stock has no
  // prices at all.
  for (const StockRow& row : job.stock) priced = priced || row.price.has_value();
  lines.push_back("Cost: " + JobFigure(t.cost) + (priced ? "" : " (no stock row has a price)"));
  lines.push_back("Length used: " + JobFigure(t.length_used));
  lines.push_back("Parts length: " + JobFigure(t.parts_length));
  lines.push_back("Scrap: " + JobFigure(t.scrap));
  for (std::string& line : RemnantLines(job, plan)) lines.push_back(std::move(line));
  lines.push_back("Saw cuts: " + JobFigure(t.saw_cuts));
  AddUncut(job, plan, lines);
  return lines;
}

}  // namespace tresvane
