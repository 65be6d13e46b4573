/*
 * Writes a plan as JSON text by joining strings, without a JSON library. SolvedFindJson makes the
 * outer object and takes the plan's members from PlanMembersJson, which OptimumJson calls again at
 * a deeper indent. Steps and bar groups become one-line objects that List sets out under each
 * other. Measures and money go through JsonNumber and free text through JsonString, which keep the
 * result valid JSON.
 */
#include "report/PlanJson.h"

#include <cmath>
#include <cstdio>

#include "model/Conversions.h"

namespace tresvane {

namespace {

std::string Indent(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Length(float x) { return JsonNumber(DecimalValue(x)); }

// An unpriced row (price 0) has no price.
std::string Price(float x) { return x == 0 ? "null" : JsonNumber(DecimalValue(x)); }

// Money figures mean nothing in a report without prices.
std::string Money(const Plan& plan, double x) { return plan.priced ? JsonNumber(x) : "null"; }

// Rows count from 1, so row 1 is stock[0]. A row outside the table gives null, and StockMembers
// then writes both members as null so that the object keeps its shape. The pointer refers into the
// problem and lasts no longer than its stock.
const ProblemStock* StockOf(const Problem& problem, int row) {
  const auto k = static_cast<std::size_t>(row - 1);
  return row >= 1 && k < problem.stock.size() ? &problem.stock[k] : nullptr;
}

std::string StockMembers(const Problem& problem, int row) {
  const ProblemStock* stock = StockOf(problem, row);
  if (stock == nullptr) return "\"standard_length\": null, \"price\": null";
  return "\"standard_length\": " + Length(stock->Length) + ", \"price\": " + Price(stock->Price);
}

std::string StepJson(const Problem& problem, const PlanStep& step) {
  std::string pieces;
  for (std::size_t i = 0; i < step.pieces.size() && i < problem.cuts.size(); ++i) {
    if (step.pieces[i] <= 0) continue;
    // The comma depends on what has been written, not on i, because rows with no pieces are
    // skipped: counts 0, 2, 3 give two objects and one comma.
    if (!pieces.empty()) pieces += ", ";
    pieces += "{\"length\": " + Length(problem.cuts[i].Length) +
              ", \"count\": " + std::to_string(step.pieces[i]) + "}";
  }
  return "{" + StockMembers(problem, step.standard_row) +
         ", \"bars\": " + std::to_string(step.bars) + ", \"pieces\": [" + pieces +
         "], \"waste\": " + JsonNumber(step.waste) +
         ", \"offcut\": " + JsonNumber(OffcutAfterCuts(problem, step)) + "}";
}

// Items one per line inside brackets: "[\n<item>,\n<item>\n<indent>]", or "[]".
std::string List(const std::vector<std::string>& items, int indent) {
  if (items.empty()) return "[]";
  std::string out = "[\n";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += Indent(indent + 2) + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  }
  return out + Indent(indent) + "]";
}

std::string TotalsJson(const Plan& plan) {
  const PlanTotals& t = plan.totals;
  return "{\"cost\": " + Money(plan, t.cost) +
         ", \"length_bought\": " + JsonNumber(t.length_bought) +
         ", \"material_waste\": " + JsonNumber(t.material_waste) +
         ", \"material_waste_percent\": " + JsonNumber(t.material_waste_percent) +
         ", \"money_waste\": " + Money(plan, t.money_waste) +
         ", \"money_waste_percent\": " + Money(plan, t.money_waste_percent) + "}";
}

// The length of the UTF-8 sequence that starts text[i], or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t j) { return static_cast<unsigned char>(text[j]); };
  const unsigned char lead = byte(i);
  std::size_t n = 0;
  // Lead bytes outside these ranges leave n at 0: continuation bytes, C0 and C1, which could only
  // start overlong forms, and everything above F4.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  // The whole sequence must fit in the text before its later bytes are read. The caller ensures
  // that i itself lies inside the text.
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t j = 1; j < n; ++j) {
    if ((byte(i + j) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  const unsigned char second = byte(i + 1);
  // The second byte is enough to tell: ED A0 80 would be the surrogate U+D800 and is refused
  // because A0 is above 9F, while ED 9F BF, U+D7FF, passes.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return n;
}

// The member "optimum": the optimal plan's members in the shape of the greedy ones, whether it is
// proven, the proven bound and why the search ended.
std::string OptimumJson(const Problem& problem, const Optimum& optimum) {
  return "  \"optimum\": {\n" + PlanMembersJson(problem, optimum.plan, 4) +
         ",\n    \"proven\": " + (optimum.proven ? "true" : "false") +
         ",\n    \"lower_bound\": " + JsonNumber(optimum.lower_bound) +
         ",\n    \"stopped_by\": \"" + std::string(StopReasonName(optimum.stopped_by)) + "\"\n  }";
}

}  // namespace

std::string JsonNumber(double x) {
  if (!std::isfinite(x)) return "null";
  std::string text = FormatByPattern(x, "######0.00");
  // The two decimals put a point in the text, and the point stops the stripping, so zeros of the
  // whole part stay: 120.40 becomes 120.4, and 100.00 becomes "100." and then 100.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A small negative value such as -0.001 can round to a zero that still has its sign.
  return text == "-0" ? "0" : text;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c >= 0x80) {
      const std::size_t n = Utf8Length(text, i);
      if (n == 0) {
        // Only one byte is passed over, and the next is judged afresh, so a broken sequence does
        // not swallow the valid text behind it. E2 82 followed by "A" gives two replacements and
        // then the "A".
        out += "\\ufffd";
        ++i;
        continue;
      }
      out.append(text.substr(i, n));
      i += n;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string PlanMembersJson(const Problem& problem, const Plan& plan, int indent) {
  std::vector<std::string> steps;
  // Steps keep the plan's order, while the bars below follow GroupsInReportOrder, so the two lists
  // need not run alike.
  for (const PlanStep& step : plan.steps) steps.push_back(StepJson(problem, step));
  std::vector<std::string> bars;
  for (const PlanGroup& group : GroupsInReportOrder(problem, plan)) {
    bars.push_back("{" + StockMembers(problem, group.standard_row) +
                   ", \"bars\": " + std::to_string(group.bars) + "}");
  }
  const std::string in = Indent(indent);
  return in + "\"steps\": " + List(steps, indent) + ",\n" + in +
         "\"bars_to_buy\": " + List(bars, indent) + ",\n" + in + "\"totals\": " + TotalsJson(plan);
}

std::string SolvedFindJson(const SolvedFind& found, std::string_view status,
                           const Optimum* optimum) {
  const Plan& plan = found.plan;
  return "{\n  \"status\": " + JsonString(status) + ",\n  \"method\": \"" +
         (plan.method == Method::A ? "A" : "B") +
         "\",\n  \"advanced\": " + (plan.advanced ? "true" : "false") + ",\n" +
         PlanMembersJson(found.problem, plan, 2) +
         ",\n  \"saw_cut\": " + Length(found.problem.saw_cut) +
         ",\n  \"reference\": " + JsonString(plan.reference) +
         (optimum != nullptr ? ",\n" + OptimumJson(found.problem, *optimum) : "") + "\n}\n";
}

std::string_view StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Proven:
      return "proven";
    case StopReason::WorkLimit:
      return "work_limit";
    case StopReason::TimeLimit:
      return "time_limit";
    case StopReason::Stopped:
      return "stopped";
  }
  // Reached only by a value outside the enumeration. With no default in the switch, a compiler can
  // warn when a new reason is not handled.
  return "stopped";
}

}  // namespace tresvane
