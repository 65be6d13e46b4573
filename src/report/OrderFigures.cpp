/*
 * Writes the figures of an order's plan as lines of text. A plain job goes straight to
 * JobFigureLines. Otherwise OrderFigureLines writes a headed section per material and then
 * AddTotals closes with the figures of the whole order, for which the helpers above it each make
 * one line from the order, the plan or both. Plan and order are matched by material index.
 */
#include "report/OrderFigures.h"

#include <cstdint>

#include "report/JobFigures.h"
#include "report/ShoppingList.h"

namespace tresvane {

namespace {

std::string Pieces(std::int64_t n) { return std::to_string(n) + (n == 1 ? " piece" : " pieces"); }

std::string Status(const Order& order, const OrderPlan& plan) {
  switch (OrderStatus(plan)) {
    case JobStatus::Proven:
      return "Status: proven best";
    case JobStatus::StockShort: {
      std::int64_t uncut = 0;
      for (const JobPlan& p : plan.materials) {
        // Uncut counts are added over all parts and materials: {2, 0} in one and {1} in another
        // print as "3 pieces left uncut".
        for (const std::int64_t n : p.uncut) uncut += n;
      }
      return "Status: stock short, " + Pieces(uncut) + " left uncut";
    }
    case JobStatus::BestFound:
      break;
  }
  const std::optional<double> bound = OrderLowerBound(order, plan);
  // Money and length have no sum: an order of both methods has no bound of its own.
  if (!bound) return "Status: best found";
  const std::string what =
      order.method == Method::A ? "costs less than " : "uses less length than ";
  std::string why;
  // Only these two reasons are spelled out; a search that ended at its work limit gets no
  // addition.
  if (OrderStoppedBy(plan) == StopReason::TimeLimit) why = " (stopped at the time limit)";
  if (OrderStoppedBy(plan) == StopReason::Stopped) why = " (stopped)";
  return "Status: best found; no plan " + what + JobFigure(*bound) + why;
}

std::string Bars(const Order& order, const OrderPlan& plan) {
  std::int64_t used = 0, from_hand = 0;
  // The bars come from the shopping list rather than from the steps, because its lines tell which
  // are on hand. With 12 used and 5 of them on hand, the line says 7 to buy.
  for (const ShoppingLine& line : ShoppingListOf(order, plan).lines) {
    used += line.used;
    from_hand += line.from_hand;
  }
  return "Bars to use: " + std::to_string(used) + " (" + std::to_string(from_hand) + " on hand, " +
         std::to_string(used - from_hand) + " to buy)";
}

// One priced row in any material is enough. Only when there is none does the cost line explain
// itself, since its figure then says nothing about the plan.
bool Priced(const Order& order) {
  for (const Material& m : order.materials) {
    for (const StockRow& row : m.stock) {
      if (row.price) return true;
    }
  }
  return false;
}

std::string Remnants(const OrderPlan& plan) {
  std::int64_t count = 0;
  for (const JobPlan& p : plan.materials) {
    for (const Remnant& r : p.remnants) count += r.count;
  }
  // Tests the number of remnants and not their length. The length printed below is taken from the
  // order's totals, while the count is added up here.
  if (count == 0) return "Remnants to keep: none";
  return "Remnants to keep: " + JobFigure(OrderTotals(plan).remnant_length) + " in " +
         std::to_string(count) + (count == 1 ? " offcut" : " offcuts");
}

void AddTotals(const Order& order, const OrderPlan& plan, std::vector<std::string>& lines) {
  // Taken once so that the cost, length, scrap and saw cut lines come from the same totals.
  const JobTotals t = OrderTotals(plan);
  lines.push_back("Totals of the " + std::to_string(plan.materials.size()) + " materials:");
  lines.push_back(Status(order, plan));
  lines.push_back(Bars(order, plan));
  lines.push_back("Cost: " + JobFigure(t.cost) +
                  (Priced(order) ? "" : " (no stock row has a price)"));
  lines.push_back("Length used: " + JobFigure(t.length_used));
  lines.push_back("Parts length: " + JobFigure(t.parts_length));
  lines.push_back("Scrap: " + JobFigure(t.scrap));
  lines.push_back(Remnants(plan));
  lines.push_back("Saw cuts: " + JobFigure(t.saw_cuts));
}

}  // namespace

std::vector<std::string> OrderFigureLines(const Order& order, const OrderPlan& plan) {
  if (IsPlainJob(order)) return JobFigureLines(JobOfMaterial(order, 0), plan.materials.at(0));
  std::vector<std::string> lines;
  if (!order.name.empty()) lines.push_back("Job: " + order.name);
  // The plan sets the number of sections, and the order's materials are indexed with it unchecked,
  // so the order must have at least as many materials as the plan.
  const std::size_t count = plan.materials.size();
  for (std::size_t m = 0; m < count; ++m) {
    lines.push_back("Material " + std::to_string(m + 1) + " of " + std::to_string(count) + ": " +
                    order.materials[m].name);
    // The heading names the material: its figures go without the job's name.
    Job job = JobOfMaterial(order, m);
    job.name.clear();
    for (std::string& line : JobFigureLines(job, plan.materials[m]))
      lines.push_back(std::move(line));
  }
  AddTotals(order, plan, lines);
  return lines;
}

}  // namespace tresvane
