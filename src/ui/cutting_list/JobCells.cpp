/*
 * Converts the text rows of the two tables into a Job and back, and checks the texts on the way.
 * CellOfTyped brings text typed under a locale into the form with a point; CellNumber then reads
 * that form for the checks, the conversion and the display, so the three agree on what a number
 * is. CellFaults has to come back empty before the result of JobOfCells is relied on, because the
 * conversion turns an unreadable length or quantity into 0 without reporting it. PreviewTotals
 * drops faulty part rows first, so it can run on half-typed tables. ColumnsOf fixes the order of
 * the cells in a row, and the checks, the conversion and the row builders all depend on it.
 */
#include "ui/cutting_list/JobCells.h"

#include <algorithm>
#include <cmath>

#include "model/Conversions.h"
#include "model/JobChecks.h"
#include "model/JobPlan.h"
#include "report/JobFigures.h"

namespace tresvane {

namespace {

// The upper limit for prices as well as lengths, since both are checked by LengthProblem.
constexpr double MaxLength = 99999.99;
constexpr std::int32_t MaxCount = 999999;

// "1089,5" read with a point, for the message that says how to write it.
std::optional<std::string> WithPoint(const std::string& text) {
  if (text.find(',') == std::string::npos) return std::nullopt;
  std::string point = text;
  std::replace(point.begin(), point.end(), ',', '.');
  // Every comma was replaced, so the result is read again: the advice to write a point is given
  // only when following it yields a number.
  if (!CellNumber(point)) return std::nullopt;
  return point;
}

std::string NotANumber(const std::string& text) {
  if (const auto point = WithPoint(text)) {
    return "\"" + text + "\" has a decimal comma; write " + *point;
  }
  return "\"" + text + "\" is not a number";
}

// Checks a length or a price; `what` names it in the message and `low` is the smallest value
// allowed, 0.01 for a length and 0 for a price. The range is tested before the decimals, so a
// value that breaks both rules is reported for its range.
std::string LengthProblem(const std::string& text, const char* what, double low) {
  if (text.empty()) return std::string("a ") + what + " is needed";
  const auto x = CellNumber(text);
  if (!x) return NotANumber(text);
  if (*x < low || *x > MaxLength) {
    return std::string("the ") + what + " is " + text + "; it must be " + JobFigure(low) + " to " +
           JobFigure(MaxLength);
  }
  if (!HasTwoDecimals(*x)) return std::string("the ") + what + " has more than two decimals";
  return "";
}

// The callers handle an empty text first, because it means different things to them: no limit for
// the number on hand, a fault for a quantity. Here it would be reported as not a number.
std::string CountProblem(const std::string& text, const char* what, std::int32_t low) {
  const auto x = CellNumber(text);
  if (!x) return NotANumber(text);
  if (*x != std::floor(*x)) return "\"" + text + "\" is not a whole number";
  if (*x < low || *x > MaxCount) {
    return std::string("the ") + what + " is " + text + "; it must be " + std::to_string(low) +
           " to " + std::to_string(MaxCount);
  }
  return "";
}

// A column the table does not have gives the number of columns, an index past the end, which Cell
// turns into an empty text.
int ColumnIndex(JobTable table, JobColumn column) {
  const auto& columns = ColumnsOf(table);
  return static_cast<int>(std::find(columns.begin(), columns.end(), column) - columns.begin());
}

const std::string& Cell(const CellRow& row, JobTable table, JobColumn column) {
  // Static, because a reference to it is returned when the row is shorter than the column's index.
  static const std::string empty;
  const auto c = static_cast<std::size_t>(ColumnIndex(table, column));
  return c < row.size() ? row[c] : empty;
}

void AddFaults(std::vector<CellFault>& faults, JobTable table, const std::vector<CellRow>& rows,
               Method method) {
  const auto& columns = ColumnsOf(table);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (IsBlankRow(rows[r])) continue;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string problem =
          CellProblem(table, columns[c], Cell(rows[r], table, columns[c]), method);
      if (problem.empty()) continue;
      // The fault keeps 0-based indexes, while its message counts from 1. Blank rows still count,
      // so with the second row blank a fault in the third reads "row 3", as the table shows it.
      faults.push_back({table, static_cast<int>(r), static_cast<int>(c),
                        std::string(TableTitle(table)) + " row " + std::to_string(r + 1) + ", " +
                            ColumnTitle(columns[c]) + ": " + problem});
    }
  }
}

// Bars of the stock rows, longest usable first, taken until they hold the length. A bar holds its
// length past the trims and one saw cut more, as the length counts a saw cut with each piece.
std::optional<std::int64_t> LeastBars(const Job& job, Length length) {
  struct Bars {
    Length usable;
    std::optional<std::int32_t> count;
  };
  std::vector<Bars> bars;
  for (const StockRow& row : job.stock) {
    // The extra saw cut balances the one counted with the last piece of a bar, which needs none.
    // With a cut of 5 and no trims, three pieces of 330 count as 3 × 335 = 1005, and a bar of 1000
    // holds 1000 + 5 = 1005, so one bar is enough.
    const Length usable = row.length - job.trim.start - job.trim.end + job.saw_cut;
    // A bar used up by its trims holds nothing; leaving it out also keeps the division below from
    // having a zero divisor.
    if (usable > 0) bars.push_back({usable, row.on_hand});
  }
  std::sort(bars.begin(), bars.end(),
            [](const Bars& a, const Bars& b) { return a.usable > b.usable; });
  std::int64_t used = 0;
  Length left = length;
  for (const Bars& b : bars) {
    if (left <= 0) break;
    const std::int64_t usable = b.usable.hundredths();
    // Division rounded up, in whole hundredths to stay exact: 2500 left with 1005 usable gives
    // (250000 + 100500 - 1) / 100500 = 3 bars.
    const std::int64_t needed = (left.hundredths() + usable - 1) / usable;
    // A row without a count can supply all that is needed. A row with 0 on hand gives 0 bars and
    // leaves the length to the shorter ones.
    const std::int64_t take = b.count ? std::min<std::int64_t>(needed, *b.count) : needed;
    used += take;
    left -= b.usable * take;
  }
  if (left > 0) return std::nullopt;
  return used;
}

}  // namespace

const std::vector<JobColumn>& ColumnsOf(JobTable table) {
  static const std::vector<JobColumn> stock = {JobColumn::Name, JobColumn::Length, JobColumn::Price,
                                               JobColumn::OnHand};
  static const std::vector<JobColumn> parts = {JobColumn::Name, JobColumn::Length,
                                               JobColumn::Quantity};
  return table == JobTable::Stock ? stock : parts;
}

const char* ColumnTitle(JobColumn column) {
  switch (column) {
    case JobColumn::Name:
      return "Name";
    case JobColumn::Length:
      return "Length";
    case JobColumn::Price:
      return "Price";
    case JobColumn::OnHand:
      return "On hand";
    case JobColumn::Quantity:
      break;
  }
  return "Quantity";
}

const char* TableTitle(JobTable table) { return table == JobTable::Stock ? "Stock" : "Parts"; }

bool IsBlankRow(const CellRow& row) {
  // Only empty texts count as blank, so a row with just a name is checked and needs its length. A
  // row with no cells at all is blank too.
  return std::all_of(row.begin(), row.end(), [](const std::string& s) { return s.empty(); });
}

std::optional<double> CellNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const auto x = ReadDecimal(text, DecimalMode::Strict);
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

// A column means the same in both tables, so the table does not count.
std::string CellProblem(JobTable, JobColumn column, const std::string& text, Method method) {
  switch (column) {
    case JobColumn::Name:
      return "";
    case JobColumn::Length:
      return LengthProblem(text, "length", 0.01);
    case JobColumn::Price:
      if (text.empty()) {
        return method == Method::A ? "Method A needs a price on every stock row" : "";
      }
      return LengthProblem(text, "price", 0);
    case JobColumn::OnHand:
      return text.empty() ? "" : CountProblem(text, "number on hand", 0);
    case JobColumn::Quantity:
      if (text.empty()) return "a quantity is needed";
      return CountProblem(text, "quantity", 1);
  }
  return "";
}

std::string CellOfTyped(JobColumn column, const std::string& text, char decimal_point) {
  // A text that already has a point is left alone, since replacing the separator would make two
  // points of it: "1.089,5" stays as typed and is then marked by the check.
  if (column == JobColumn::Name || decimal_point == '.' ||
      text.find(decimal_point) == std::string::npos || text.find('.') != std::string::npos) {
    return text;
  }
  std::string point = text;
  std::replace(point.begin(), point.end(), decimal_point, '.');
  // Under a comma locale "1089,5" becomes "1089.5", but "12,5x" is no number either way and keeps
  // its comma.
  return CellNumber(point) ? point : text;
}

std::string ShownCell(JobColumn column, const std::string& text, char decimal_point) {
  if (column == JobColumn::Name) return text;
  const auto x = CellNumber(text);
  if (!x) return text;
  // A price with too many decimals is shown as typed, because the money format would round away
  // the very digits its fault is about.
  std::string shown = column == JobColumn::Price && HasTwoDecimals(*x) ? CellMoney(*x) : text;
  if (decimal_point != '.') std::replace(shown.begin(), shown.end(), '.', decimal_point);
  return shown;
}

std::string CellMoney(double price) { return FormatByPattern(price, "#0.00"); }

std::vector<CellFault> CellFaults(const std::vector<CellRow>& stock,
                                  const std::vector<CellRow>& parts, Method method) {
  std::vector<CellFault> faults;
  AddFaults(faults, JobTable::Stock, stock, method);
  AddFaults(faults, JobTable::Parts, parts, method);
  return faults;
}

Job JobOfCells(Job settings, const std::vector<CellRow>& stock, const std::vector<CellRow>& parts,
               std::vector<int>* stock_rows, std::vector<int>* part_rows) {
  Job job = std::move(settings);
  // The settings may come with rows of their own; they are dropped so that the job holds the
  // tables' rows alone.
  job.stock.clear();
  job.parts.clear();
  constexpr JobTable S = JobTable::Stock;
  constexpr JobTable P = JobTable::Parts;
  for (std::size_t r = 0; r < stock.size(); ++r) {
    if (IsBlankRow(stock[r])) continue;
    StockRow row;
    row.name = Cell(stock[r], S, JobColumn::Name);
    row.length = NearestLength(CellNumber(Cell(stock[r], S, JobColumn::Length)).value_or(0));
    // An empty price or number on hand leaves the field unset, which is not the same as 0:
    // LeastBars takes an unset count as no limit.
    if (const auto price = CellNumber(Cell(stock[r], S, JobColumn::Price))) {
      row.price = NearestMoney(*price);
    }
    if (const auto n = CellNumber(Cell(stock[r], S, JobColumn::OnHand))) {
      row.on_hand = static_cast<std::int32_t>(*n);
    }
    job.stock.push_back(std::move(row));
    // Appended in step with job.stock, so entry i is the table row of job row i: with the second
    // of three rows blank the list gets 0 and 2. The caller's list is not cleared first.
    if (stock_rows) stock_rows->push_back(static_cast<int>(r));
  }
  for (std::size_t r = 0; r < parts.size(); ++r) {
    if (IsBlankRow(parts[r])) continue;
    PartRow row;
    row.name = Cell(parts[r], P, JobColumn::Name);
    row.length = NearestLength(CellNumber(Cell(parts[r], P, JobColumn::Length)).value_or(0));
    row.quantity =
        static_cast<std::int32_t>(CellNumber(Cell(parts[r], P, JobColumn::Quantity)).value_or(0));
    job.parts.push_back(std::move(row));
    if (part_rows) part_rows->push_back(static_cast<int>(r));
  }
  return job;
}

namespace {

// The amount's cell, or the file's number where it was no amount, in full as the job check names
// it, so that the cell's check marks it rather than a rounding hide it.
template <typename Unit>
std::string AmountCell(Amount<Unit> x, const UnreadAmounts& unread, AmountPlace place,
                       std::size_t row, std::string (*text)(Amount<Unit>)) {
  const UnreadAmount* number = FindUnread(unread, place, row);
  return number != nullptr ? NumberToText(number->number) : text(x);
}

}  // namespace

std::vector<CellRow> StockCells(const Job& job, const UnreadAmounts& unread) {
  std::vector<CellRow> rows;
  // `k` counts the job's rows, and the unread amounts are looked up by that same index.
  for (std::size_t k = 0; k < job.stock.size(); ++k) {
    const StockRow& row = job.stock[k];
    rows.push_back(
        {row.name,
         AmountCell(row.length, unread, AmountPlace::StockLength, k, JobFigure<LengthUnit>),
         row.price ? AmountCell(*row.price, unread, AmountPlace::StockPrice, k, MoneyText) : "",
         row.on_hand ? std::to_string(*row.on_hand) : ""});
  }
  return rows;
}

std::vector<CellRow> PartCells(const Job& job, const UnreadAmounts& unread) {
  std::vector<CellRow> rows;
  for (std::size_t i = 0; i < job.parts.size(); ++i) {
    const PartRow& row = job.parts[i];
    rows.push_back(
        {row.name,
         AmountCell(row.length, unread, AmountPlace::PartLength, i, JobFigure<LengthUnit>),
         std::to_string(row.quantity)});
  }
  return rows;
}

JobTotalsPreview PreviewTotals(const Job& settings, const std::vector<CellRow>& stock,
                               const std::vector<CellRow>& parts) {
  JobTotalsPreview totals;
  const Method method = settings.method;
  std::vector<CellRow> valid_parts;
  for (const CellRow& row : parts) {
    if (IsBlankRow(row)) continue;
    // The indexes follow the Parts order in ColumnsOf and have to change with it; a row that is
    // not blank needs all three cells. The name is not checked, as no name is a fault.
    const bool valid = CellProblem(JobTable::Parts, JobColumn::Length, row[1], method).empty() &&
                       CellProblem(JobTable::Parts, JobColumn::Quantity, row[2], method).empty();
    if (valid) valid_parts.push_back(row);
  }
  const Job job = JobOfCells(settings, stock, valid_parts);
  Length with_cuts;
  for (const PartRow& row : job.parts) {
    totals.pieces += row.quantity;
    totals.length += row.length * row.quantity;
    // One cut with each piece, the way LeastBars expects its length; the total shown to the user
    // leaves the cuts out.
    with_cuts += (row.length + job.saw_cut) * row.quantity;
  }
  // Checked as Method B whatever the job's method, so that a price not yet typed does not hide the
  // bar count, which does not depend on prices. A price that is typed but faulty still does.
  // Without stock rows there are no faults either, hence the second test.
  const bool stock_valid = CellFaults(stock, {}, Method::B).empty() && !job.stock.empty();
  if (stock_valid && totals.pieces > 0) totals.least_bars = LeastBars(job, with_cuts);
  return totals;
}

std::string PreviewText(const JobTotalsPreview& totals) {
  std::string text = std::to_string(totals.pieces) + (totals.pieces == 1 ? " piece" : " pieces");
  text += " · total length " + JobFigure(totals.length);
  if (totals.least_bars) {
    text += " · at least " + std::to_string(*totals.least_bars) +
            (*totals.least_bars == 1 ? " bar" : " bars") + " by length";
  }
  return text;
}

}  // namespace tresvane
